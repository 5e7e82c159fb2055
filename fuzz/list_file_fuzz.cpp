// Any bytes as a saved observation list and as a saved defeat list: taken
// whole in rows that read back as themselves, or refused naming a line.
#include "fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = korvale::fuzz::CheckListFile(korvale::fuzz::Bytes(data, size));
    if (!fault.empty()) {
        std::fprintf(stderr, "list_file: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
