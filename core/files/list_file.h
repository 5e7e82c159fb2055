#pragma once
// A list saved as a text file in exactly the rows the list shows: Shift-JIS
// bytes, CR LF after every row, so that the file can also be written by hand.
// Reading checks every row with the list's own row reader and takes the file
// whole or not at all.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// Larger files are refused unread: a list of 1 MiB already holds tens of
// thousands of rows.
inline constexpr std::size_t ListFileMaxBytes = 1 << 20;

// What a list's row reader makes of one line: the row as the list shows it,
// or why the line is no row of the list.
struct ListRowReading {
    bool ok = false;
    std::string row;    // Shift-JIS bytes, when ok
    std::string reason; // UTF-8, when !ok
};

using ListRowReader = std::function<ListRowReading(std::string_view line)>;

struct ListFileResult {
    bool ok = false;
    std::vector<std::string> rows; // when ok, in file order
    int errorLine = 0;             // 1-based line of the refused row; 0 when the file as a whole is refused
    std::string errorReason;       // UTF-8, when !ok
    // The species the file names on its first line, as the species list shows
    // it (Shift-JIS "%03d %s"); empty when the file names none. Only the
    // observation list writes one.
    std::string species;
};

// The lines of a list file, as editors of every kind write them: each ends at
// CR LF, LF or a lone CR. Ctrl-Z bytes that end the file (an end-of-file mark
// some editors append) are no part of it; a Ctrl-Z with anything after it is
// left in its line.
std::vector<std::string_view> SplitListFileLines(std::string_view bytes);

// What a file may hold on its first line that is not blank, before its rows
// (the observation list's species line): no value when the line is a row;
// otherwise the reading of that line, whose `row` becomes the result's
// `species`.
using ListHeadReader = std::function<std::optional<ListRowReading>(std::string_view line)>;

// Splits `bytes` into lines (SplitListFileLines), skips blank lines wherever
// they are, and reads every other line with `readRow` (the first of them with
// `readHead` first, when given). A refused row, a file over ListFileMaxBytes
// or a file that is plainly not Shift-JIS (a UTF-8 byte-order mark; a refused
// line that is UTF-8 text but no Shift-JIS text) refuses the whole file: no
// rows are returned.
ListFileResult ReadListFile(std::string_view bytes, const ListRowReader& readRow,
                            const ListHeadReader& readHead = {});

// The bytes of the list file at `path`, for ReadListFile: the file is opened
// without waiting (a pipe or a device would hold the window), must be a plain
// file, and is read no further than one byte past ListFileMaxBytes so that the
// reader sees a file that is too large. A file that cannot be read gives the
// result of a refused file, its reason saying so.
struct ListFileBytesRead {
    bool ok = false;
    std::string bytes;
    std::string reason; // UTF-8, when !ok
};
ListFileBytesRead ReadListFileBytes(const std::string& path);

// The rows, each followed by CR LF.
std::string ListFileBytes(const std::vector<std::string>& rows);

// A list about to be saved, checked by reading the whole file back as the
// loader will, so that a file is written only when it loads again as the
// list. `write` makes the file of some rows (ListFileBytes, or a file with a
// line before its rows), `read` is the loader.
struct ListFileSave {
    bool ok = false;
    // When ok: the file written from the rows the loader makes of them (each
    // row as loading it gives it, e.g. a species name in the table's own bytes).
    std::string bytes;
    // 1-based row of the list at fault; 0 when no row is (the file as a
    // whole, or a line before the rows).
    int errorRow = 0;
    std::string errorReason; // UTF-8, when !ok
};
using ListFileWriter = std::function<std::string(const std::vector<std::string>& rows)>;
using ListFileLoader = std::function<ListFileResult(std::string_view bytes)>;
ListFileSave PrepareListFileSave(const std::vector<std::string>& rows, const ListFileWriter& write,
                                 const ListFileLoader& read);

// The message for a refused file (UTF-8; `fileName` is UTF-8):
// "<file>の3行目を読みこめません: <reason>", or "<file>を読みこめません: <reason>"
// when the file as a whole is refused.
std::string ListFileErrorMessage(std::string_view fileName, const ListFileResult& result);

// Blanks between the fields of a hand-written row: space and tab.
bool IsRowBlank(char c);
// The blank-separated fields of a line.
std::vector<std::string_view> SplitRowFields(std::string_view line);

// Text of the file quoted in a message, cut to a readable length: at most
// 20 bytes, then "…". Meant for what a row reader has found to be digits or
// other single-byte text.
std::string EchoedText(std::string_view text);

// True when `text` is valid UTF-8 holding a character beyond ASCII but is no
// valid Shift-JIS text: a list file saved in the wrong code.
bool IsUtf8NotShiftJis(std::string_view text);
// True when `text` is valid UTF-8 holding a character beyond ASCII.
bool IsUtf8BeyondAscii(std::string_view text);
// The reason given for such a file (UTF-8).
inline constexpr const char* Utf8FileReason =
    "ファイルがUTF-8で書かれています（Shift-JISのファイルのはずです）";

} // namespace korvale
