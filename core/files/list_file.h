#pragma once
// A list saved as a text file in exactly the rows the list shows: Shift-JIS
// bytes, CR LF after every row, so that the file can also be written by hand.
// Reading checks every row with the list's own row reader and takes the file
// whole or not at all.

#include <cstddef>
#include <functional>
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

// Splits `bytes` into lines at LF, a CR before it dropped (CR LF and LF files
// both read), skips blank lines wherever they are, and reads every other line
// with `readRow`. A refused row or a file over ListFileMaxBytes refuses the
// whole file: no rows are returned.
ListFileResult ReadListFile(std::string_view bytes, const ListRowReader& readRow);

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

// The message for a refused file (UTF-8; `fileName` is UTF-8):
// "<file>の3行目を読みこめません: <reason>", or "<file>を読みこめません: <reason>"
// when the file as a whole is refused.
std::string ListFileErrorMessage(std::string_view fileName, const ListFileResult& result);

// Blanks between the fields of a hand-written row: space and tab.
bool IsRowBlank(char c);
// The blank-separated fields of a line.
std::vector<std::string_view> SplitRowFields(std::string_view line);

} // namespace korvale
