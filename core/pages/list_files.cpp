#include "core/pages/list_files.h"

#include "core/planner/defeat_list_file.h"
#include "core/search/observation_file.h"
#include "core/text/sjis_codec.h"

namespace korvale {

const char* ListName(ListKind kind) {
    return kind == ListKind::Observation ? "プログラム一覧" : "基礎ポイント計算リスト";
}

const char* ListDefaultFileName(ListKind kind) {
    return kind == ListKind::Observation ? "PROGRAM.TXT" : "KISOLIST.TXT";
}

std::string ListSaveDialogTitle(ListKind kind) {
    return std::string(ListName(kind)) + "を保存するファイル名を選択";
}

std::string ListLoadDialogTitle(ListKind kind) {
    return std::string("読みこむ") + ListName(kind) + "のファイルを選択";
}

ListFileResult ReadListFileOf(ListKind kind, std::string_view bytes, const SpeciesTable& table) {
    return kind == ListKind::Observation ? ReadObservationFile(bytes, table)
                                         : ReadDefeatListFile(bytes, table);
}

// Each row ends with a line break, the last one included; an empty list gives an empty text.
std::string ListCopyText(const std::vector<std::string>& rowsUtf8) {
    std::string text;
    for (const std::string& row : rowsUtf8)
        text += row + "\n";
    return text;
}

namespace {

// The species matters only to an observation list; a defeat list's file is made from its rows
// alone.
std::string FileBytes(ListKind kind, const std::vector<std::string>& rows, const SpeciesRecord* species) {
    return kind == ListKind::Observation ? ObservationFileBytes(rows, species) : ListFileBytes(rows);
}

// The bytes the species' display name is written with, shown to a person.
std::string Shown(std::string_view species) {
    return Utf8FromCp932(species);
}

} // namespace

ListSave SaveListFile(ListKind kind, const std::vector<std::string>& rows, const SpeciesTable& table,
                      const SpeciesRecord* species) {
    // The file is read back whole, species line included, as a load will read
    // it; what is written is the rows as the load gives them back.
    const ListFileSave save = PrepareListFileSave(
        rows, [&](const std::vector<std::string>& r) { return FileBytes(kind, r, species); },
        [&](std::string_view bytes) { return ReadListFileOf(kind, bytes, table); });
    ListSave out;
    out.ok = save.ok;
    if (save.ok) {
        out.bytes = save.bytes;
        return out;
    }
    const std::string name = ListName(kind);
    // An errorRow above 0 names the row at fault in the message; otherwise the refusal is about
    // the list as a whole.
    out.message = save.errorRow > 0 ? name + "の" + std::to_string(save.errorRow) +
                                          "行目はファイルに保存できません: " + save.errorReason
                                    : name + "はファイルに保存できません: " + save.errorReason;
    return out;
}

std::string ListWriteFailedMessage(ListKind kind, std::string_view shownPath) {
    return std::string(ListName(kind)) + "の " + std::string(shownPath) + " への書きこみに失敗しました";
}

ListLoad LoadListFile(ListKind kind, std::string_view fileName, const ListFileResult& read, int rowsInList,
                      std::string_view rowsSpecies) {
    ListLoad out;
    if (!read.ok) {
        out.message = ListFileErrorMessage(fileName, read);
        return out;
    }
    out.ok = true;
    out.rows = read.rows;
    out.species = read.species;
    if (rowsInList <= 0)
        return out;
    // Rows typed since the last save would be lost without a word.
    out.ask = true;
    out.message = std::string(ListName(kind)) + "には " + std::to_string(rowsInList) + " 行あります。\n" +
                  std::string(fileName) + " の " + std::to_string(read.rows.size()) + " 行" +
                  (read.species.empty() ? std::string() : "（" + Shown(read.species) + "）") +
                  "をどうしますか？";
    // The rows in the list were made of their own species: a file of another
    // one would be checked with them against one species or the other.
    if (kind == ListKind::Observation && !read.species.empty() && !rowsSpecies.empty() &&
        rowsSpecies != std::string_view(read.species)) {
        out.appendRefused = true;
        out.appendRefusal = std::string(ListName(kind)) + "の行は " + Shown(rowsSpecies) + " のものです。" +
                            Shown(read.species) +
                            " の行を後ろに追加することはできません（置き換えることはできます）";
        out.message += "\n（" + Shown(rowsSpecies) + " の行の後ろに追加することはできません）";
        out.choices = {ListLoadChoice::Replace, ListLoadChoice::Cancel};
        return out;
    }
    out.choices = {ListLoadChoice::Replace, ListLoadChoice::Append, ListLoadChoice::Cancel};
    return out;
}

// When changed is false, rows is empty rather than a copy of the old list, so the caller must
// check changed before taking the rows over.
ListLoadOutcome ApplyListLoad(const ListLoad& load, ListLoadChoice choice,
                              const std::vector<std::string>& rows) {
    ListLoadOutcome out;
    if (!load.ok || choice == ListLoadChoice::Cancel)
        return out;
    // Holds the refusal even if a caller passes Append without its having been among the choices.
    if (choice == ListLoadChoice::Append && load.appendRefused) {
        out.refused = load.appendRefusal;
        return out;
    }
    out.changed = true;
    // Only Replace leaves the list equal to the file; after Append it holds rows the file lacks.
    out.sameAsFile = choice == ListLoadChoice::Replace;
    out.selectSpecies = load.species;
    if (choice == ListLoadChoice::Append)
        out.rows = rows;
    // Appending puts the file's rows last: 3 rows in the list and 5 in the file give 8, the old 3
    // first. For Replace, out.rows is still empty here, so only the file's rows remain.
    out.rows.insert(out.rows.end(), load.rows.begin(), load.rows.end());
    return out;
}

} // namespace korvale
