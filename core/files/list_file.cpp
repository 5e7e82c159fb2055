#include "core/files/list_file.h"

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korvale {

bool IsRowBlank(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string_view> SplitRowFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsRowBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsRowBlank(line[i]))
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

namespace {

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

ListFileResult ReadListFile(std::string_view bytes, const ListRowReader& readRow) {
    if (bytes.size() > ListFileMaxBytes)
        return Refuse(0, "ファイルが1 MiBを超えています");
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        start = next;
    }
    ListFileResult result;
    result.rows.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i + 1);
        // Blank lines set groups of rows apart in a hand-written file; they are no rows.
        if (IsBlankLine(lines[i]))
            continue;
        ListRowReading reading = readRow(lines[i]);
        if (!reading.ok)
            return Refuse(lineNumber, std::move(reading.reason));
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

std::string ListFileErrorMessage(std::string_view fileName, const ListFileResult& result) {
    const std::string where = result.errorLine > 0 ? "の" + std::to_string(result.errorLine) + "行目" : "";
    return std::string(fileName) + where + "を読みこめません: " + result.errorReason;
}

ListFileBytesRead ReadListFileBytes(const std::string& path) {
    ListFileBytesRead result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.reason = "ファイルを開けません";
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.reason = "ふつうのファイルではありません";
        return result;
    }
    const std::size_t wanted = ListFileMaxBytes + 1;
    result.bytes.resize(wanted);
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, result.bytes.data() + got, wanted - got);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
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
