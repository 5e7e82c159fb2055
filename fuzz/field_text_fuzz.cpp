// Any field text, buffer size and range through the read, the conversion and the range check.
#include "fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = korvale::fuzz::CheckFieldText(korvale::fuzz::Bytes(data, size));
    if (!fault.empty()) {
        std::fprintf(stderr, "field_text: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
