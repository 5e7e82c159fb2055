// The observation list's and the defeat list's files: what a save writes or
// why it refuses, what a load brings and the question it asks first.

#include "core/pages/list_files.h"
#include "core/roster/roster.h"
#include "core/text/sjis_codec.h"
#include "web/bind_support.h"

#include <emscripten/bind.h>

namespace korvale::web {
namespace {

using emscripten::val;

struct SaveView {
    bool ok = false;
    val bytes = val::undefined();
    std::string message;
};

// The open creature's rows of the list as its file, or why it is not
// written. An observation file names the species the rows are of (the creature's).
SaveView SaveList(ListKind kind) {
    const Roster& roster = KeptRoster();
    const SpeciesTable& table = State().table();
    const SpeciesRecord* species = kind == ListKind::Observation
                                       ? SpeciesNamed(table, roster.rowsSpecies(State().selectedSpecies()))
                                       : nullptr;
    const RowList& list = kind == ListKind::Observation ? roster.observations() : roster.defeats();
    const ListSave save = SaveListFile(kind, list.rows(), table, species);
    return {save.ok, ByteArray(save.bytes), save.message};
}

struct LoadOutcomeView {
    bool changed = false;
    std::string refused;
    int selectRow = -1;
};

// A read file, held between the question and its answer; the rows go into
// the open creature's list (a new creature when none is open).
class LoadedList {
  public:
    LoadedList(ListKind kind, const val& bytes, const std::string& fileName) : kind_(kind) {
        const Roster& roster = KeptRoster();
        const RowList& list = kind == ListKind::Observation ? roster.observations() : roster.defeats();
        load_ = LoadListFile(kind, fileName, ReadListFileOf(kind, BytesOf(bytes), State().table()),
                             list.count(), roster.rowsSpecies(State().selectedSpecies()));
    }

    bool ok() const { return load_.ok; }
    bool ask() const { return load_.ask; }
    std::string message() const { return load_.message; }
    // The question's buttons, in order, as the core offers them; the last cancels.
    val choices() const {
        val out = val::array();
        for (ListLoadChoice c : load_.choices)
            out.call<void>("push", c);
        return out;
    }

    // The answer carried out. The species the file names is selected first
    // (its row in `selectRow`, -1: none).
    LoadOutcomeView apply(ListLoadChoice choice) const {
        Roster& roster = KeptRoster();
        const RowList& list = kind_ == ListKind::Observation ? roster.observations() : roster.defeats();
        const ListLoadOutcome outcome = ApplyListLoad(load_, choice, list.rows());
        int row = -1;
        if (outcome.changed && !outcome.selectSpecies.empty()) {
            row = State().rowOfSpecies(outcome.selectSpecies);
            if (row >= 0)
                State().select(row);
        }
        if (outcome.changed) {
            const SpeciesRecord* selected = State().selectedSpecies();
            roster.loadList(kind_, outcome, selected ? selected->name() : std::string_view());
        }
        return {outcome.changed, outcome.refused, row};
    }

  private:
    ListKind kind_;
    ListLoad load_;
};

std::string CopyText(const val& rows) {
    return ListCopyText(StringsOf(rows));
}

} // namespace
} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_lists) {
    using namespace emscripten;
    using namespace korvale;
    using namespace korvale::web;
    value_object<SaveView>("ListSave")
        .field("ok", &SaveView::ok)
        .field("bytes", &SaveView::bytes)
        .field("message", &SaveView::message);
    value_object<LoadOutcomeView>("ListLoadOutcome")
        .field("changed", &LoadOutcomeView::changed)
        .field("refused", &LoadOutcomeView::refused)
        .field("selectRow", &LoadOutcomeView::selectRow);
    enum_<ListKind>("ListKind").value("Observation", ListKind::Observation).value("Defeat", ListKind::Defeat);
    enum_<ListLoadChoice>("ListLoadChoice")
        .value("Replace", ListLoadChoice::Replace)
        .value("Append", ListLoadChoice::Append)
        .value("Cancel", ListLoadChoice::Cancel);
    function("listName", optional_override([](ListKind kind) { return std::string(ListName(kind)); }));
    function("listDefaultFileName",
             optional_override([](ListKind kind) { return std::string(ListDefaultFileName(kind)); }));
    function("listCopyText", &CopyText);
    function("listLoadChoiceCaptions", optional_override([] {
                 return StringArray(std::vector<std::string>(std::begin(ListLoadChoiceCaptions),
                                                             std::end(ListLoadChoiceCaptions)));
             }));
    function("saveListFile", &SaveList);
    function("listSaved", optional_override([](ListKind kind) { KeptRoster().listSaved(kind); }));
    class_<LoadedList>("LoadedList")
        .constructor<ListKind, const val&, const std::string&>()
        .function("ok", &LoadedList::ok)
        .function("ask", &LoadedList::ask)
        .function("choices", &LoadedList::choices)
        .function("message", &LoadedList::message)
        .function("apply", &LoadedList::apply);
}
