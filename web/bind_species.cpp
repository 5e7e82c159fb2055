// The species table the page shows: loading it, its names and graph, the
// sort orders, the selection, and the page in use with the commands it enables.

#include "core/catalogue/graph_bar.h"
#include "core/catalogue/sort_names.h"
#include "core/catalogue/species_filter.h"
#include "core/files/list_file.h"
#include "core/pages/phone_texts.h"
#include "core/text/sjis_codec.h"
#include "web/bind_support.h"

#include <emscripten/bind.h>

#include <cstdio>

extern const unsigned char EmbeddedSpecies[];
extern const std::size_t EmbeddedSpeciesSize;

namespace korvale::web {
namespace {

using emscripten::val;

struct GraphBarView {
    int value = 0;
    int length = 0;
};

struct LoadView {
    bool ok = false;
    std::string message;
};

// A read species file becomes the table in use; a refused one leaves the
// table as it was and says why, in the desktop's words.
LoadView Adopt(SpeciesFileResult result) {
    if (!result.ok)
        return {false, SpeciesFileErrorMessage(result)};
    State().setTable(std::move(result.table));
    return {true, {}};
}

LoadView LoadBuiltinSpecies() {
    return Adopt(ReadSpeciesFile(
        std::string_view(reinterpret_cast<const char*>(EmbeddedSpecies), EmbeddedSpeciesSize)));
}

// A picked species file goes through the desktop's own loader, which refuses
// a file larger than the limit before reading it: the bytes (at most one past
// the limit, as the page hands them in) become a file in the module's memory
// file system for the moment.
LoadView LoadSpeciesBytes(const val& array) {
    const std::string path = "/korvale.dat";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        const std::string bytes = BytesOf(array);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    SpeciesFileResult result = LoadSpeciesFile(path);
    std::remove(path.c_str());
    return Adopt(std::move(result));
}

// How many bytes of a picked file the page reads: one past the largest file
// accepted, so that a larger one is seen to be too large.
struct ReadLimits {
    double species = 0;
    double list = 0;
};

ReadLimits FileReadLimits() {
    return {static_cast<double>(SpeciesFileMaxBytes + 1), static_cast<double>(ListFileMaxBytes + 1)};
}

val SpeciesNames() {
    val out = val::array();
    for (const SpeciesRecord& r : State().table().records)
        out.call<void>("push", val(Utf8FromCp932(r.name())));
    return out;
}

// The selected species' seven graph rows (HP, AT, DF, SA, SD, AG, SUM); none
// with no species selected.
val SpeciesGraph() {
    const SpeciesTable& table = State().table();
    val out = val::array();
    const SpeciesRecord* selected = State().selectedSpecies();
    if (!selected)
        return out;
    const SpeciesRecord& r = *selected;
    const std::uint16_t SpeciesRecord::*fields[] = {
        &SpeciesRecord::HP, &SpeciesRecord::AT, &SpeciesRecord::DF, &SpeciesRecord::SA,
        &SpeciesRecord::SD, &SpeciesRecord::AG, &SpeciesRecord::SUM};
    for (auto field : fields)
        out.call<void>("push",
                       val(GraphBarView{r.*field, GraphBarLength(r.*field, table.MaximaRecord.*field)}));
    return out;
}

val SortNames() {
    return StringArray(std::vector<std::string>(SortNameTable.begin(), SortNameTable.end()));
}

val PageCaptions() {
    val out = val::array();
    for (int i = 0; i < PageCount; ++i)
        out.call<void>("push", val(std::string(PageCaption(static_cast<Page>(i)))));
    return out;
}

// The rows of the species whose number or name answers what was typed, in the list's order.
val SpeciesRowsMatching(const std::string& query) {
    val out = val::array();
    for (int row : SpeciesRowsAnswering(State().table(), query))
        out.call<void>("push", row);
    return out;
}

// Selects the species a list file names (display name, UTF-8); its row, or -1.
int SelectSpeciesNamed(const std::string& displayName) {
    const int row = State().rowOfSpecies(Cp932FromUtf8(displayName));
    if (row >= 0)
        State().select(row);
    return row;
}

} // namespace
} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_species) {
    using namespace emscripten;
    using namespace korvale;
    using namespace korvale::web;
    value_object<GraphBarView>("GraphBar")
        .field("value", &GraphBarView::value)
        .field("length", &GraphBarView::length);
    value_object<LoadView>("SpeciesFileLoad").field("ok", &LoadView::ok).field("message", &LoadView::message);
    value_object<ReadLimits>("FileReadLimits")
        .field("species", &ReadLimits::species)
        .field("list", &ReadLimits::list);
    value_object<PageCommands>("PageCommands")
        .field("valueMenu", &PageCommands::valueMenu)
        .field("exportStatTable", &PageCommands::exportStatTable);
    enum_<Page>("Page")
        .value("Calc", Page::Calc)
        .value("ParameterCheck", Page::ParameterCheck)
        .value("ProgramCheck", Page::ProgramCheck)
        .value("Planner", Page::Planner);
    function("loadBuiltinSpecies", &LoadBuiltinSpecies);
    function("loadSpeciesBytes", &LoadSpeciesBytes);
    function("fileReadLimits", &FileReadLimits);
    function("speciesNames", &SpeciesNames);
    function("speciesGraph", &SpeciesGraph);
    function("sortNames", &SortNames);
    function("pageCaptions", &PageCaptions);
    function("sortSpecies", optional_override([](int order) {
                 CheckIndex(order, SortOrderCount);
                 State().sortBy(static_cast<SortOrder>(order));
             }));
    function("sortOrder", optional_override([] { return static_cast<int>(State().sortOrder()); }));
    // -1 selects none; another row outside the table throws.
    function("selectSpecies", optional_override([](int row) {
                 if (row != -1)
                     CheckIndex(row, State().table().SpeciesCount());
                 State().select(row);
             }));
    function("selectedSpecies", optional_override([] { return State().selectedRow(); }));
    function("selectSpeciesNamed", &SelectSpeciesNamed);
    function("speciesRowsAnswering", &SpeciesRowsMatching);
    function("speciesFilterCountText",
             optional_override([](int count) { return SpeciesFilterCountText(count); }));
    function("setPage", optional_override([](Page page) { State().setPage(page); }));
    function("pageCommands", optional_override([] { return State().commands(); }));
    function("cp932Available", &Cp932ConversionAvailable);
    function("noSpeciesSelectedMessage",
             optional_override([] { return std::string(NoSpeciesSelectedMessage); }));
}
