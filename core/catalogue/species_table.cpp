#include "core/catalogue/species_table.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace korvale {

std::string_view SpeciesRecord::name() const {
    const auto end = std::find(NameBuffer.begin(), NameBuffer.end(), '\0');
    return {NameBuffer.data(), static_cast<std::size_t>(end - NameBuffer.begin())};
}

void SpeciesRecord::setName(std::string_view displayName) {
    NameBuffer.fill('\0');
    const std::size_t n = std::min(displayName.size(), NameBuffer.size() - 1);
    std::copy_n(displayName.begin(), n, NameBuffer.begin());
}

namespace {

bool IsSpace(int c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr int EndOfText = -1;

// A cursor over the file's bytes after text-mode translation, taking them from
// the source a piece at a time. It never holds more than one piece.
class Scanner {
  public:
    enum class Stop { None, End, ReadFailed, TooLarge };

    Scanner(ByteSource& source, std::size_t maxBytes)
        : source_(source), maxBytes_(maxBytes), buffer_(new char[PieceSize]) {}

    // The next byte (0-255), or EndOfText once the text ends for whatever reason.
    int peek() {
        for (;;) {
            if (pos_ == end_ && !refill())
                return EndOfText;
            const auto c = static_cast<unsigned char>(buffer_[pos_]);
            if (c == '\r') {
                ++pos_;
                continue;
            }
            if (c == 0x1A) {
                stop_ = Stop::End;
                pos_ = end_;
                return EndOfText;
            }
            return c;
        }
    }
    void advance() { ++pos_; }

    // Why the text ended (None while it has not).
    Stop stop() const { return stop_; }

    // Skips white space; false at the end of the text.
    bool skipSpace() {
        for (int c = peek(); IsSpace(c); c = peek()) {
            if (c == '\n')
                ++line_;
            advance();
        }
        return peek() != EndOfText;
    }
    // Fields never hold a line end, so the lines skipped are all there are.
    int line() const { return line_; }

    // "%d": an optional sign and digits; only the low 16 bits are kept, two's
    // complement for a negative number.
    bool readNumber(std::uint16_t& out) {
        int c = peek();
        bool negative = false;
        if (c == '+' || c == '-') {
            negative = c == '-';
            advance();
            c = peek();
        }
        if (c < '0' || c > '9')
            return false;
        std::uint32_t value = 0;
        for (; c >= '0' && c <= '9'; c = peek()) {
            value = (value * 10 + static_cast<std::uint32_t>(c - '0')) & 0xFFFFu;
            advance();
        }
        out = static_cast<std::uint16_t>(negative ? (0u - value) & 0xFFFFu : value);
        return true;
    }

    // "%s": a run of non-blank bytes, of which at most `keep` are kept; the
    // number of bytes read stops one past `keep`.
    std::size_t readWord(std::string& word, std::size_t keep) {
        word.clear();
        std::size_t length = 0;
        for (int c = peek(); c != EndOfText && !IsSpace(c) && length <= keep; c = peek()) {
            if (length < keep)
                word.push_back(static_cast<char>(c));
            ++length;
            advance();
        }
        return length;
    }

  private:
    static constexpr std::size_t PieceSize = 64 * 1024;

    bool refill() {
        if (stop_ != Stop::None)
            return false;
        pos_ = end_ = 0;
        if (taken_ == maxBytes_) {
            // The limit is reached: one more byte would make the file too large.
            char extra;
            const long n = source_.Read(&extra, 1);
            stop_ = n < 0 ? Stop::ReadFailed : n == 0 ? Stop::End : Stop::TooLarge;
            return false;
        }
        const long n = source_.Read(buffer_.get(), std::min(PieceSize, maxBytes_ - taken_));
        if (n <= 0) {
            stop_ = n < 0 ? Stop::ReadFailed : Stop::End;
            return false;
        }
        end_ = static_cast<std::size_t>(n);
        taken_ += end_;
        return true;
    }

    ByteSource& source_;
    const std::size_t maxBytes_;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t taken_ = 0;
    Stop stop_ = Stop::None;
    int line_ = 1;
};

class MemorySource : public ByteSource {
  public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    long Read(char* buffer, std::size_t size) override {
        const std::size_t n = std::min(size, bytes_.size());
        std::copy_n(bytes_.data(), n, buffer);
        bytes_.remove_prefix(n);
        return static_cast<long>(n);
    }

  private:
    std::string_view bytes_;
};

class FileSource : public ByteSource {
  public:
    explicit FileSource(int fd) : fd_(fd) {}
    long Read(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n < 0 && errno == EINTR)
                continue;
            return n < 0 ? -1 : static_cast<long>(n);
        }
    }

  private:
    int fd_;
};

SpeciesFileResult Refuse(int line, std::string reason) {
    SpeciesFileResult result;
    result.errorLine = line;
    result.errorReason = std::move(reason);
    return result;
}

SpeciesFileResult Unreadable() {
    SpeciesFileResult result;
    result.unreadable = true;
    return result;
}

std::string TooLargeReason(std::size_t maxBytes) {
    const std::string bytes = std::to_string(maxBytes) + "バイト";
    if (maxBytes % (1024 * 1024) == 0)
        return "ファイルが上限の" + std::to_string(maxBytes / (1024 * 1024)) + "MB(" + bytes +
               ")を超えています";
    return "ファイルが上限の" + bytes + "を超えています";
}

// The line in which the byte just past the limit stands, read from a source
// known to be larger: the first `maxBytes` bytes are counted, not parsed.
SpeciesFileResult RefuseTooLarge(ByteSource& source, std::size_t maxBytes) {
    Scanner scan(source, maxBytes);
    int line = 1;
    for (int c = scan.peek(); c != EndOfText; c = scan.peek()) {
        if (c == '\n')
            ++line;
        scan.advance();
    }
    if (scan.stop() == Scanner::Stop::ReadFailed)
        return Unreadable();
    return Refuse(line, TooLargeReason(maxBytes));
}

void RaiseMaxima(SpeciesRecord& maxima, const SpeciesRecord& r) {
    for (auto field : {&SpeciesRecord::HP, &SpeciesRecord::AT, &SpeciesRecord::DF, &SpeciesRecord::SA,
                       &SpeciesRecord::SD, &SpeciesRecord::AG, &SpeciesRecord::SUM})
        if (r.*field > maxima.*field)
            maxima.*field = r.*field;
}

} // namespace

SpeciesFileResult ReadSpeciesFile(std::string_view bytes) {
    MemorySource source(bytes);
    return ReadSpeciesFile(source, bytes.size());
}

SpeciesFileResult ReadSpeciesFile(ByteSource& source, std::size_t maxBytes) {
    Scanner scan(source, maxBytes);
    // A field that cannot be read may only look so because the text stopped
    // early: a failed read or the size limit is then the true reason.
    auto refuse = [&scan, maxBytes](int line, const char* reason) {
        if (scan.stop() == Scanner::Stop::ReadFailed)
            return Unreadable();
        if (scan.stop() == Scanner::Stop::TooLarge)
            return Refuse(scan.line(), TooLargeReason(maxBytes));
        return Refuse(line, reason);
    };
    SpeciesFileResult result;
    std::uint16_t SpeciesRecord::*const numberFields[] = {
        &SpeciesRecord::HP, &SpeciesRecord::AT, &SpeciesRecord::DF, &SpeciesRecord::AG,
        &SpeciesRecord::SA, &SpeciesRecord::SD, &SpeciesRecord::SUM};
    std::string name;
    while (scan.skipSpace()) {
        // A group cut short is reported at the line where it began: after the
        // trailing line ends have been skipped the scanner stands past the last line.
        const int groupLine = scan.line();
        if (result.table.SpeciesCount() == SpeciesCapacity)
            return Refuse(groupLine, "ケルナドの数が500を超えています");
        SpeciesRecord r;
        std::uint16_t value = 0;
        for (int field = 0; field < 9; ++field) {
            if (field > 0 && !scan.skipSpace())
                return refuse(groupLine, "行の途中でファイルが終わっています");
            if (!scan.readNumber(value))
                return refuse(scan.line(), "数値のはずの項目が数値ではありません");
            if (field == 0)
                r.OldNo = static_cast<std::uint8_t>(value);
            else if (field == 1)
                r.NewNo = static_cast<std::uint8_t>(value);
            else
                r.*numberFields[field - 2] = value;
        }
        if (!scan.skipSpace())
            return refuse(groupLine, "行の途中でファイルが終わっています");
        const int nameLine = scan.line();
        if (scan.readWord(name, SpeciesNameMaxBytes) > SpeciesNameMaxBytes)
            return refuse(nameLine, "名前が11バイトを超えています");
        if (name.find('\0') != std::string::npos)
            return refuse(nameLine, "名前にNUL文字が含まれています");
        char display[20];
        std::snprintf(display, sizeof display, "%03u ", static_cast<unsigned>(r.OldNo));
        r.setName(std::string(display) + name);
        RaiseMaxima(result.table.MaximaRecord, r);
        result.table.records.push_back(r);
    }
    if (scan.stop() != Scanner::Stop::End)
        return refuse(scan.line(), "");
    result.ok = true;
    return result;
}

SpeciesFileResult LoadSpeciesFile(const std::string& path, std::size_t maxBytes) {
    // Opened first and checked after, so that what is checked is what is read:
    // only a plain file is a data file. A folder of that name opens on some
    // systems, a pipe would hold the start-up forever and a device could feed
    // bytes without end; none of them is waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Unreadable();
    struct stat info {};
    SpeciesFileResult result;
    FileSource source(fd);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        result = Unreadable();
    else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        result = RefuseTooLarge(source, maxBytes);
    else
        result = ReadSpeciesFile(source, maxBytes);
    ::close(fd);
    return result;
}

std::string SpeciesFileErrorMessage(const SpeciesFileResult& result) {
    if (result.unreadable)
        return "KORVALE.DATの読みこみに失敗しました";
    return "KORVALE.DATの" + std::to_string(result.errorLine) + "行目を読みこめません: " + result.errorReason;
}

} // namespace korvale
