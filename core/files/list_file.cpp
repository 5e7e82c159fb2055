/*
 * Turns the bytes of a text list into rows and back again. ReadListFileBytes fetches the bytes,
 * and ReadListFile splits them into lines and hands those that are not blank to the caller's
 * readers, stopping at the first refusal. Saving takes the same path: PrepareListFileSave writes
 * the rows to memory, loads them, writes what was loaded and loads that once more. The saved bytes
 * go back to the caller; nothing here writes to disk. Both splitters return views into the text
 * they were given, which must outlive them.
 */
#include "core/files/list_file.h"

#include "core/text/sjis_codec.h"

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvale {

bool IsRowBlank(char c) {
    return c == ' ' || c == '\t';
}

// Runs of blanks separate fields and never make an empty one: "a \t b" gives "a" and "b". Space
// and tab are never the second byte of a Shift-JIS character, so scanning single bytes cannot cut
// a character in two.
std::vector<std::string_view> SplitRowFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsRowBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsRowBlank(line[i]))
            ++i;
        // After trailing blanks both indexes stand at the end of the line, and there is no field
        // to add.
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

namespace {

// An empty line counts as blank too, since all_of is true for an empty range.
bool IsBlankLine(std::string_view line) {
    return std::all_of(line.begin(), line.end(), IsRowBlank);
}

ListFileResult Refuse(int line, std::string reason) {
    ListFileResult result;
    result.errorLine = line;
    result.errorReason = std::move(reason);
    return result;
}

} // namespace

std::vector<std::string_view> SplitListFileLines(std::string_view bytes) {
    while (!bytes.empty() && bytes.back() == '\x1A')
        bytes.remove_suffix(1);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        // CR LF is one line end: in "A\r\nB" the CR is at 1 and the next line starts at 3. Without
        // this step an empty line would appear between them and every later line number would be
        // too high.
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

namespace {

// A line refused by its reader may be refused only because the file is in
// the wrong code; that is then the reason worth telling.
ListFileResult RefuseLine(int line, std::string_view text, std::string reason) {
    return Refuse(line, IsUtf8NotShiftJis(text) ? std::string(Utf8FileReason) : std::move(reason));
}

} // namespace

ListFileResult ReadListFile(std::string_view bytes, const ListRowReader& readRow,
                            const ListHeadReader& readHead) {
    if (bytes.size() > ListFileMaxBytes)
        return Refuse(0, "ファイルが1 MiBを超えています");
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return Refuse(1, "ファイルの先頭にUTF-8のBOMがあります（Shift-JISのファイルのはずです）");
    const std::vector<std::string_view> lines = SplitListFileLines(bytes);
    ListFileResult result;
    result.rows.reserve(lines.size());
    // Without a head reader the head counts as already read, so the first line goes straight to
    // readRow.
    bool headRead = !readHead;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Blank lines are counted here although they are skipped, so the number matches what an
        // editor shows.
        const int lineNumber = static_cast<int>(i + 1);
        // Blank lines set groups of rows apart in a hand-written file; they are no rows.
        if (IsBlankLine(lines[i]))
            continue;
        if (!headRead) {
            // Set before the call, so the head reader sees one line at most. When it returns no
            // value, the same line goes on to readRow below.
            headRead = true;
            if (std::optional<ListRowReading> head = readHead(lines[i])) {
                if (!head->ok)
                    return RefuseLine(lineNumber, lines[i], std::move(head->reason));
                result.species = std::move(head->row);
                continue;
            }
        }
        ListRowReading reading = readRow(lines[i]);
        if (!reading.ok)
            return RefuseLine(lineNumber, lines[i], std::move(reading.reason));
        // What is kept is the reader's form of the row, which may differ from the text of the
        // line.
        result.rows.push_back(std::move(reading.row));
    }
    result.ok = true;
    return result;
}

std::string ListFileBytes(const std::vector<std::string>& rows) {
    std::string bytes;
    for (const std::string& row : rows)
        bytes += row + "\r\n";
    return bytes;
}

ListFileSave PrepareListFileSave(const std::vector<std::string>& rows, const ListFileWriter& write,
                                 const ListFileLoader& read) {
    ListFileSave save;
    auto refuse = [&save](std::size_t row, std::string reason) {
        save.errorRow = static_cast<int>(row);
        save.errorReason = std::move(reason);
        return save;
    };
    // A line end inside a row would split it in the file; the rows after it
    // could not be told by their line.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].find_first_of("\r\n") != std::string::npos)
            return refuse(i + 1, "行の中に改行があります");
    const std::size_t headLines = SplitListFileLines(write({})).size();
    const ListFileResult loaded = read(write(rows));
    if (!loaded.ok) {
        const auto line = static_cast<std::size_t>(std::max(loaded.errorLine, 0));
        return refuse(line > headLines ? line - headLines : 0, loaded.errorReason);
    }
    if (loaded.rows.size() != rows.size()) {
        // The loader skips blank lines: a blank row would be lost.
        const auto blank =
            std::find_if(rows.begin(), rows.end(), [](const std::string& row) { return IsBlankLine(row); });
        return refuse(blank == rows.end() ? 0 : static_cast<std::size_t>(blank - rows.begin()) + 1,
                      "空の行です");
    }
    // The rows as the loader gives them read back as themselves, so the file
    // written from them loads as the list it was saved from.
    save.bytes = write(loaded.rows);
    // The loader may have changed the rows, so the bytes written from its version are a different
    // file and need their own check.
    const ListFileResult again = read(save.bytes);
    if (!again.ok || again.rows != loaded.rows || again.species != loaded.species) {
        save.bytes.clear();
        return refuse(0, again.ok ? "保存した内容を読みもどせません" : again.errorReason);
    }
    save.ok = true;
    return save;
}

std::string ListFileErrorMessage(std::string_view fileName, const ListFileResult& result) {
    const std::string where = result.errorLine > 0 ? "の" + std::to_string(result.errorLine) + "行目" : "";
    return std::string(fileName) + where + "を読みこめません: " + result.errorReason;
}

std::string EchoedText(std::string_view text) {
    constexpr std::size_t Readable = 20;
    if (text.size() <= Readable)
        return std::string(text);
    return std::string(text.substr(0, Readable)) + "…";
}

namespace {

// Valid UTF-8: no stray or missing continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text, bool& beyondAscii) {
    // The flag may be set even when the text later proves invalid; it means something only when
    // the function returns true.
    beyondAscii = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        beyondAscii = true;
        std::size_t more = 0;
        // The range of the first continuation byte, narrowed for some leads. After E0, bytes below
        // A0 would be overlong; after ED, those above 9F are surrogates; F0 needs at least 90, and
        // F4 8F leads up to U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        // The lead byte takes one of the remaining bytes: E3 81 at the end leaves 2 where 3 are
        // needed, and is refused.
        if (text.size() - i <= more)
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                return false;
        }
        i += more + 1;
    }
    return true;
}

} // namespace

bool IsUtf8BeyondAscii(std::string_view text) {
    bool beyondAscii = false;
    return IsValidUtf8(text, beyondAscii) && beyondAscii;
}

bool IsUtf8NotShiftJis(std::string_view text) {
    // Without the conversion nothing can be proved, so the answer is false and RefuseLine keeps
    // the row reader's own reason.
    if (!IsUtf8BeyondAscii(text) || !Cp932ConversionAvailable())
        return false;
    // A byte that forms no code page 932 character decodes as U+FFFD.
    return Utf8FromCp932(text).find("\xEF\xBF\xBD") != std::string::npos;
}

ListFileBytesRead ReadListFileBytes(const std::string& path) {
    ListFileBytesRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.reason = "ファイルを開けません";
        return result;
    }
    struct stat info {};
    // Checks the open descriptor, not the path, so the file examined is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.reason = "ふつうのファイルではありません";
        return result;
    }
    const std::size_t wanted = ListFileMaxBytes + 1;
    result.bytes.resize(wanted);
    std::size_t got = 0;
    // One read may return fewer bytes than asked for, so this repeats until the end of the file or
    // the extra byte is reached.
    while (got < wanted) {
        const ssize_t n = ::read(fd, result.bytes.data() + got, wanted - got);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            // A fresh result drops the bytes already read.
            return {false, {}, "ファイルを読めません"};
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    result.bytes.resize(got);
    result.ok = true;
    return result;
}

} // namespace korvale
