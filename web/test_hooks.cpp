// Hooks for the browser tests and the benchmark, linked only into the test
// build of the module: the code page 932 dumps set beside the desktop's, and
// the parameter check timed inside the WebAssembly.

#include "core/search/individual_search.h"
#include "core/text/sjis_codec.h"
#include "web/bind_support.h"
#include "web/codec_dump.h"

#include <emscripten/bind.h>

#include <chrono>

namespace korvale::web {
namespace {

// The parameter check over all words `repeat` times; microseconds per run.
double TimeParameterCheck(int row, int level, const emscripten::val& params, int repeat) {
    const SpeciesTable& table = State().table();
    if (row < 0 || row >= table.SpeciesCount())
        return -1;
    const std::vector<int> p = emscripten::convertJSArrayToNumberVector<int>(params);
    auto at = [&](std::size_t i) { return static_cast<std::uint16_t>(i < p.size() ? p[i] : 0); };
    const ObservedParameters observed{at(0), at(1), at(2), at(3), at(4), at(5)};
    NoSearchProgress progress;
    std::size_t found = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeat; ++i)
        found += ParameterCheck(table.records[static_cast<std::size_t>(row)],
                                static_cast<std::uint16_t>(level), observed, false, progress)
                     .size();
    const auto end = std::chrono::steady_clock::now();
    if (found == static_cast<std::size_t>(-1))
        return 0;
    return std::chrono::duration<double, std::micro>(end - start).count() / repeat;
}

} // namespace
} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_test_hooks) {
    using namespace emscripten;
    function("cp932DecodeDump", &korvale::Cp932DecodeDump);
    function("cp932EncodeDump", &korvale::Cp932EncodeDump);
    function("timeParameterCheck", &korvale::web::TimeParameterCheck);
}
