// Any bytes through both directions of the Shift-JIS codec.
#include "fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = korvale::fuzz::CheckCodec(korvale::fuzz::Bytes(data, size));
    if (!fault.empty()) {
        std::fprintf(stderr, "sjis_codec: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
