// The native side of the browser benchmark: the parameter check over all
// 65536 words, run `repeat` times on one species of the shipped file, as the
// page's core runs it (no progress shown). Prints microseconds per check.
//
//   kernel <korvale.dat> <row> <level> <HP> <AT> <DF> <SA> <SD> <AG> <repeat>

#include "core/catalogue/species_table.h"
#include "core/search/individual_search.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace korvale;

int main(int argc, char** argv) {
    if (argc != 11)
        return 2;
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const SpeciesFileResult table = ReadSpeciesFile(bytes.str());
    const SpeciesRecord& species = table.table.records.at(static_cast<std::size_t>(std::atoi(argv[2])));
    const auto n = [&](int i) { return static_cast<std::uint16_t>(std::atoi(argv[i])); };
    const ObservedParameters observed{n(4), n(5), n(6), n(7), n(8), n(9)};
    const int repeat = std::atoi(argv[10]);
    NoSearchProgress progress;
    std::size_t found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeat; ++i)
        found += ParameterCheck(species, n(3), observed, false, progress).size();
    const auto end = std::chrono::steady_clock::now();
    std::printf("%.4f %zu\n", std::chrono::duration<double, std::micro>(end - start).count() / repeat,
                found / static_cast<std::size_t>(repeat));
}
