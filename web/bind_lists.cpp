// The observation list's and the defeat list's files: what a save writes or
// why it refuses, what a load brings and the question it asks first.

#include "core/pages/list_files.h"
#include "core/planner/defeat_list_file.h"
#include "core/search/observation_file.h"
#include "core/text/sjis_codec.h"
#include "web/bind_support.h"

#include <emscripten/bind.h>

namespace korvale::web {
namespace {

using emscripten::val;

val SaveList(ListKind kind, const val& rows) {
    const ListSave save = SaveListFile(kind, RowsOf(rows), State().table(), State().selectedSpecies());
    val out = val::object();
    out.set("ok", save.ok);
    out.set("bytes", ByteArray(save.bytes));
    out.set("message", save.message);
    return out;
}

// A read file, held between the question and its answer.
class LoadedList {
  public:
    LoadedList(ListKind kind, const val& bytes, const std::string& fileName, int rowsInList) {
        const std::string read = BytesOf(bytes);
        const ListFileResult result = kind == ListKind::Observation
                                          ? ReadObservationFile(read, State().table())
                                          : ReadDefeatListFile(read, State().table());
        load_ = LoadListFile(kind, fileName, result, rowsInList, State().selectedSpecies());
    }

    bool ok() const { return load_.ok; }
    bool ask() const { return load_.ask; }
    std::string message() const { return load_.message; }

    // The list after the answer: {changed, rows, refused}; the species the
    // file names is selected in the state, its row in `selectRow` (-1: none).
    val apply(ListLoadChoice choice, const val& rows) const {
        const ListLoadOutcome outcome = ApplyListLoad(load_, choice, RowsOf(rows));
        val out = val::object();
        out.set("changed", outcome.changed);
        out.set("refused", outcome.refused);
        out.set("rows", RowArray(outcome.rows));
        int row = -1;
        if (!outcome.selectSpecies.empty()) {
            row = State().rowOfSpecies(outcome.selectSpecies);
            if (row >= 0)
                State().select(row);
        }
        out.set("selectRow", row);
        return out;
    }

  private:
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
    class_<LoadedList>("LoadedList")
        .constructor<ListKind, const val&, const std::string&, int>()
        .function("ok", &LoadedList::ok)
        .function("ask", &LoadedList::ask)
        .function("message", &LoadedList::message)
        .function("apply", &LoadedList::apply);
}
