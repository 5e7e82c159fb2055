// korvale.dat read in pieces, with a failing read and a size limit, and from a real file.
#include "fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = korvale::fuzz::CheckSpeciesFileInput(korvale::fuzz::Bytes(data, size));
    if (!fault.empty()) {
        std::fprintf(stderr, "species_file_input: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
