// Any bytes as korvale.dat: read whole or refused with a line, never out of bounds.
#include "fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = korvale::fuzz::CheckSpeciesFile(korvale::fuzz::Bytes(data, size));
    if (!fault.empty()) {
        std::fprintf(stderr, "species_file: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
