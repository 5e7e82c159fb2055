// Any bytes as a kept creature's record, as a transfer file and as a link
// fragment: refused with a reason, or taken in creatures that write back to
// texts reading as the same creatures.
#include "fuzz/fuzz_checks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault = korvale::fuzz::CheckCreatureRecord(korvale::fuzz::Bytes(data, size));
    if (!fault.empty()) {
        std::fprintf(stderr, "creature_record: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
