#pragma once
// The observation list and the defeat list with their files, apart from any
// face: what a save writes or why it refuses, what a load brings and the
// question it asks before rows already in the list are replaced or followed.
// Rows are Shift-JIS bytes as the lists hold them.

#include "core/catalogue/species_table.h"
#include "core/files/list_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvale {

enum class ListKind { Observation, Defeat };

// How messages and dialogs name the list ("プログラム一覧") and the file
// name a first save offers.
const char* ListName(ListKind kind);
const char* ListDefaultFileName(ListKind kind);
std::string ListSaveDialogTitle(ListKind kind);
std::string ListLoadDialogTitle(ListKind kind);

// A list's file read strictly by the reader of its kind.
ListFileResult ReadListFileOf(ListKind kind, std::string_view bytes, const SpeciesTable& table);

// The rows as the copy commands put them on the clipboard: one a line.
std::string ListCopyText(const std::vector<std::string>& rowsUtf8);

// The file for the rows, or why it is not written: a file the list could not
// read back whole, as the loader reads it, is no use.
struct ListSave {
    bool ok = false;
    std::string bytes;
    std::string message; // UTF-8, when !ok
};
// `species` is the selected species, which an observation list's file names first.
ListSave SaveListFile(ListKind kind, const std::vector<std::string>& rows, const SpeciesTable& table,
                      const SpeciesRecord* species);

std::string ListWriteFailedMessage(ListKind kind, std::string_view shownPath);

enum class ListLoadChoice { Replace, Append, Cancel };
// The question's answers, as its buttons say them, in this order (UTF-8).
inline constexpr const char* ListLoadChoiceCaptions[] = {"置き換える", "後ろに追加", "キャンセル"};

// What a read file brings to a list that holds `rowsInList` rows, of the
// species `rowsSpecies` (a display name, Shift-JIS; empty when unknown).
struct ListLoad {
    bool ok = false;
    std::string message;           // UTF-8: the refusal, or the question to ask
    bool ask = false;              // the list holds rows: the question, with `choices`
    std::vector<std::string> rows; // the file's rows
    std::string species;           // the species the file names (display name), or empty
    // Appending would check the rows already there against another species:
    // the question does not offer it.
    bool appendRefused = false;
    std::string appendRefusal; // UTF-8
    // The question's buttons, in order; the last one cancels.
    std::vector<ListLoadChoice> choices;
};
ListLoad LoadListFile(ListKind kind, std::string_view fileName, const ListFileResult& read, int rowsInList,
                      std::string_view rowsSpecies);

// The list after the choice (the question's answer, or Replace when none was
// asked). `refused` holds the message when the choice cannot be carried out;
// the list then stays as it was.
struct ListLoadOutcome {
    bool changed = false;
    std::vector<std::string> rows;
    bool sameAsFile = false;   // the rows are the file's, as after Replace
    std::string selectSpecies; // to select before the rows are shown, when not empty
    std::string refused;
};
ListLoadOutcome ApplyListLoad(const ListLoad& load, ListLoadChoice choice,
                              const std::vector<std::string>& rows);

} // namespace korvale
