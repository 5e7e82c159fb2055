// Any text and buffer size through the field's conversion to code page 932.
#include "fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = korvale::fuzz::CheckFieldBytes(korvale::fuzz::Bytes(data, size));
    if (!fault.empty()) {
        std::fprintf(stderr, "field_bytes: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
