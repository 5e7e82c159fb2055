#pragma once
// What must hold for any input to the byte-level readers. Each check feeds one
// input to the real entry points and returns a description of the first broken
// property, or an empty string. The fuzz targets abort on a non-empty result;
// the corpus replay test reports it. Sanitizers catch the rest (bad reads,
// overflows, leaks).

#include "core/catalogue/species_table.h"
#include "core/files/list_file.h"
#include "core/help/help_file.h"
#include "core/planner/defeat_list_file.h"
#include "core/planner/kiso_sum.h"
#include "core/roster/creature_record.h"
#include "core/rules/stat_rules.h"
#include "core/text/number_text.h"
#include "core/text/sjis_codec.h"

#include "core/search/observation.h"
#include "core/search/observation_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace korvale::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// --- korvale.dat -------------------------------------------------------------

inline std::string CheckSpeciesFile(std::string_view bytes) {
    const SpeciesFileResult result = ReadSpeciesFile(bytes);
    const SpeciesTable& table = result.table;
    // The lines the reader can ever see: the file up to the first Ctrl-Z.
    const std::string_view text = bytes.substr(0, bytes.find('\x1A'));
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (!result.ok) {
        if (result.errorLine < 1 || result.errorLine > lines)
            return "refusal names line " + std::to_string(result.errorLine) + " of " + std::to_string(lines);
        if (result.errorReason.empty())
            return "refusal without a reason";
        return {};
    }
    if (table.SpeciesCount() > SpeciesCapacity)
        return "more records than the table holds: " + std::to_string(table.SpeciesCount());
    SpeciesRecord top;
    for (const SpeciesRecord& r : table.records) {
        const std::string_view name = r.name();
        if (name.size() >= r.NameBuffer.size())
            return "display name without its NUL";
        if (name.size() < 5 || name[3] != ' ')
            return "display name is not three digits, a blank and a name";
        char digits[4];
        digits[0] = static_cast<char>('0' + r.OldNo / 100);
        digits[1] = static_cast<char>('0' + r.OldNo / 10 % 10);
        digits[2] = static_cast<char>('0' + r.OldNo % 10);
        if (name.substr(0, 3) != std::string_view(digits, 3))
            return "display name does not start with OldNo";
        if (name.size() > 4 + SpeciesNameMaxBytes)
            return "species name longer than its limit";
        for (const char c : name.substr(4))
            if (c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A')
                return "species name holds white space or Ctrl-Z";
        for (auto field : {&SpeciesRecord::HP, &SpeciesRecord::AT, &SpeciesRecord::DF, &SpeciesRecord::SA,
                           &SpeciesRecord::SD, &SpeciesRecord::AG, &SpeciesRecord::SUM})
            top.*field = std::max(top.*field, r.*field);
    }
    const SpeciesRecord& m = table.MaximaRecord;
    if (m.HP != top.HP || m.AT != top.AT || m.DF != top.DF || m.SA != top.SA || m.SD != top.SD ||
        m.AG != top.AG || m.SUM != top.SUM)
        return "maxima record differs from the largest values";
    if (m.OldNo != 0 || m.NewNo != 0 || !m.name().empty())
        return "maxima record has a number or a name";
    return {};
}

// A file in memory holding `bytes`, for the readers that take a path
// ("/proc/self/fd/N"); -1 when it cannot be made, and the check is skipped.
inline int MemoryFile(const char* name, std::string_view bytes) {
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return fd;
}

// --- korvale.dat from a file or in pieces --------------------------------------

// Hands out the bytes `piece` at a time and fails once `failAt` were handed out.
class PieceSource : public ByteSource {
  public:
    PieceSource(std::string_view bytes, std::size_t piece, std::size_t failAt = std::string_view::npos)
        : bytes_(bytes), piece_(piece), failAt_(failAt) {}
    long Read(char* buffer, std::size_t size) override {
        if (at_ >= failAt_)
            return -1;
        const std::size_t n = std::min({size, piece_, bytes_.size() - at_, failAt_ - at_});
        std::copy_n(bytes_.data() + at_, n, buffer);
        at_ += n;
        return static_cast<long>(n);
    }

  private:
    std::string_view bytes_;
    std::size_t piece_;
    std::size_t failAt_;
    std::size_t at_ = 0;
};

inline bool SameResult(const SpeciesFileResult& a, const SpeciesFileResult& b) {
    if (a.ok != b.ok || a.unreadable != b.unreadable || a.errorLine != b.errorLine ||
        a.errorReason != b.errorReason || a.table.SpeciesCount() != b.table.SpeciesCount())
        return false;
    for (std::size_t i = 0; i < a.table.records.size(); ++i)
        if (a.table.records[i].name() != b.table.records[i].name() ||
            a.table.records[i].SUM != b.table.records[i].SUM)
            return false;
    return true;
}

inline bool IsTooLarge(const SpeciesFileResult& r) {
    return !r.ok && !r.unreadable && r.errorReason.find("上限") != std::string::npos;
}

// Input layout: byte 0 the piece size, bytes 1-2 the size limit, bytes 3-4 where
// a read fails (0xFFFF: never), the rest is the file. Read in pieces and from a
// real file, the result is the one of the whole file in memory, unless the limit
// or the failure stopped it first.
inline std::string CheckSpeciesFileInput(std::string_view input) {
    if (input.size() < 5)
        return {};
    auto byte = [&input](std::size_t i) { return static_cast<unsigned char>(input[i]); };
    const std::size_t piece = byte(0) + 1u;
    const std::size_t limit = (byte(1) << 8 | byte(2)) % 16384u;
    const unsigned failField = byte(3) << 8 | byte(4);
    const std::size_t failAt = failField == 0xFFFF ? std::string_view::npos : failField;
    const std::string_view file = input.substr(5);
    const SpeciesFileResult whole = ReadSpeciesFile(file);
    const int lines = static_cast<int>(std::count(file.begin(), file.end(), '\n')) + 1;

    PieceSource source(file, piece, failAt);
    const SpeciesFileResult pieces = ReadSpeciesFile(source, limit);
    if (pieces.unreadable && failAt > file.size())
        return "unreadable without a failed read";
    if (IsTooLarge(pieces) && file.size() <= limit)
        return "refused as too large at " + std::to_string(file.size()) + " of " + std::to_string(limit) +
               " bytes";
    if (IsTooLarge(pieces) && (pieces.errorLine < 1 || pieces.errorLine > lines))
        return "too large at line " + std::to_string(pieces.errorLine) + " of " + std::to_string(lines);
    if (!pieces.unreadable && !IsTooLarge(pieces) && !SameResult(pieces, whole))
        return "read in pieces of " + std::to_string(piece) + " differs from the whole file";
    if (failAt > file.size() && file.size() <= limit && !SameResult(pieces, whole))
        return "a file within the limit read in pieces differs from the whole file";

    // From a file: refused up front when larger than the limit, else as in memory.
    const int fd = MemoryFile("korvale.dat", file);
    if (fd < 0)
        return {};
    const SpeciesFileResult loaded = LoadSpeciesFile("/proc/self/fd/" + std::to_string(fd), limit);
    ::close(fd);
    if (file.size() > limit) {
        if (!IsTooLarge(loaded))
            return "a file larger than the limit is not refused as such";
        if (loaded.errorLine < 1 || loaded.errorLine > lines)
            return "too large at line " + std::to_string(loaded.errorLine) + " of " + std::to_string(lines);
    } else if (!SameResult(loaded, whole)) {
        return "the file read from the disk differs from the bytes in memory";
    }
    return {};
}

// --- defeat list rows -----------------------------------------------------------

// Rows separated by line ends against a small table with a repeated number: the
// totals are those of the rows whose leading number, as strtoll reads it, and
// the name after it (past blanks) name a record: the first one of that number
// with that name, or the first of that number for a row with no name.
inline std::string CheckKisoList(std::string_view input) {
    SpeciesTable table;
    auto add = [&table](int oldNo, const char* name, std::uint16_t stat) {
        SpeciesRecord r;
        r.OldNo = static_cast<std::uint8_t>(oldNo);
        char display[16];
        std::snprintf(display, sizeof display, "%03d %s", oldNo, name);
        r.setName(display);
        r.HP = stat;
        r.AT = static_cast<std::uint16_t>(stat + 1);
        r.DF = static_cast<std::uint16_t>(stat + 2);
        r.SA = static_cast<std::uint16_t>(stat + 3);
        r.SD = static_cast<std::uint16_t>(stat + 4);
        r.AG = static_cast<std::uint16_t>(stat + 5);
        table.records.push_back(r);
    };
    add(0, "A", 10);
    add(7, "B", 100);
    add(7, "C", 200);
    add(255, "D", 65535);
    std::vector<std::string> rows;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        rows.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    KisoTotals expected;
    for (const std::string& row : rows) {
        const char* begin = row.c_str();
        char* end = nullptr;
        errno = 0;
        const long long number = std::strtoll(begin, &end, 10);
        if (end == begin || number < 0 || number > 255)
            continue;
        const char* name = end;
        while (*name == ' ' || *name == '\t')
            ++name;
        const std::string_view rest(name, static_cast<std::size_t>(row.c_str() + row.size() - name));
        for (const SpeciesRecord& r : table.records) {
            if (r.OldNo == number && (rest.empty() || r.name().substr(4) == rest)) {
                expected.HP += r.HP;
                expected.AT += r.AT;
                expected.DF += r.DF;
                expected.SP += r.SA;
                expected.AG += r.AG;
                break;
            }
        }
    }
    if (!(SumKisoList(rows, table) == expected))
        return "totals differ from the rows' numbers read by strtoll and their names";
    return {};
}

// --- help file -------------------------------------------------------------------

// Any text as korvale.hlp: refused with a line inside the file, or read into
// topics that keep every limit on what one of them costs to show, whose links
// all lead somewhere; read from a real file it gives the same.
inline std::string CheckHelpFile(std::string_view text) {
    const HelpParseResult result = ParseHelpFile(text);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (result.file.has_value() == !result.error.empty())
        return "a file and an error, or neither";
    if (!result.file) {
        if (result.errorLine < 0 || result.errorLine > lines)
            return "refusal names line " + std::to_string(result.errorLine) + " of " + std::to_string(lines);
    } else {
        const HelpFile& file = *result.file;
        if (file.topics.empty() || file.topics.size() > HelpMaxTopics)
            return "topic count " + std::to_string(file.topics.size());
        std::size_t keywords = 0;
        for (const HelpTopic& topic : file.topics) {
            if (file.Find(topic.context) != &topic)
                return "topic " + std::to_string(topic.context) + " is not found by its number";
            if (topic.title.empty())
                return "topic without a title";
            keywords += topic.keywords.size();
            std::size_t shownTopic = 0;
            std::size_t bodyLines = 0;
            std::string_view body = topic.body;
            while (true) {
                const std::size_t end = body.find('\n');
                const std::string_view line = body.substr(0, end);
                const auto spans = SplitHelpLine(line, &file);
                if (!spans)
                    return "a body line that does not split";
                std::size_t shownLine = 0;
                for (const HelpSpan& span : *spans) {
                    if (span.link != 0 && !file.Find(span.link))
                        return "a link that leads nowhere";
                    shownLine += span.text.size();
                }
                if (shownLine > HelpLineMaxBytes)
                    return "a line shows " + std::to_string(shownLine) + " bytes";
                shownTopic += shownLine + 1;
                ++bodyLines;
                if (end == std::string_view::npos)
                    break;
                body.remove_prefix(end + 1);
            }
            if (shownTopic > HelpTopicMaxBytes + 1 || bodyLines > HelpTopicMaxLines)
                return "a topic shows " + std::to_string(shownTopic) + " bytes in " +
                       std::to_string(bodyLines) + " lines";
        }
        if (keywords > HelpMaxKeywords)
            return "keyword count " + std::to_string(keywords);
        const std::vector<HelpKeyword> index = file.KeywordIndex();
        for (std::size_t i = 1; i < index.size(); ++i)
            if (!(index[i - 1].keyword < index[i].keyword))
                return "keyword index out of order";
    }

    const int fd = MemoryFile("korvale.hlp", text);
    if (fd < 0)
        return {};
    const HelpLoadResult loaded = LoadHelpFile("/proc/self/fd/" + std::to_string(fd));
    ::close(fd);
    if (text.size() > HelpFileMaxBytes)
        return loaded.status == HelpLoadStatus::Malformed ? "" : "a file over the size limit is read";
    if ((loaded.status == HelpLoadStatus::Ok) != result.file.has_value() ||
        loaded.parse.error != result.error || loaded.parse.errorLine != result.errorLine)
        return "the file read from the disk differs from the text in memory";
    return {};
}

// --- observation row ---------------------------------------------------------

inline std::string CheckObservationRow(std::string_view row) {
    const auto entry = ParseObservationRow(row);
    // Whatever a row parses to, writing it out and reading it back is stable:
    // each field holds at most as many digits as its width.
    const std::string written = FormatObservationRow(entry);
    const std::string again = FormatObservationRow(ParseObservationRow(written));
    if (again != written)
        return "row \"" + written + "\" reads back as \"" + again + "\"";
    return {};
}

// --- saved lists -------------------------------------------------------------

// A refusal names a line of the file (or none, for a file over the limit) and
// hands back no rows; a file taken is taken in rows that read back as
// themselves, so saving it again writes the same rows.
inline std::string CheckListResult(std::string_view bytes, const ListFileResult& result,
                                   const ListRowReader& readRow) {
    // Lines end at LF, CR LF or a lone CR.
    const int lines = std::max(static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1,
                               static_cast<int>(SplitListFileLines(bytes).size()));
    if (!result.ok) {
        if (!result.rows.empty())
            return "refused file handed back rows";
        if (result.errorReason.empty())
            return "refusal without a reason";
        const bool wholeFile = result.errorLine == 0 && bytes.size() > ListFileMaxBytes;
        if (!wholeFile && (result.errorLine < 1 || result.errorLine > lines))
            return "refusal names line " + std::to_string(result.errorLine) + " of " + std::to_string(lines);
        return {};
    }
    for (const std::string& row : result.rows) {
        const ListRowReading again = readRow(row);
        if (!again.ok || again.row != row)
            return "row \"" + row + "\" does not read back as itself";
    }
    if (ReadListFile(ListFileBytes(result.rows), readRow).rows != result.rows)
        return "saved rows do not load again";
    return {};
}

// The same bytes as an observation list and as a defeat list of a small table.
inline std::string CheckListFile(std::string_view bytes) {
    SpeciesTable table; // 001 A, 002 B, 001 テスト: two records share a number
    for (const char* name : {"001 A", "002 B", "001 \x83\x65\x83\x58\x83\x67"}) {
        SpeciesRecord r;
        r.OldNo = static_cast<std::uint8_t>(name[2] - '0');
        r.setName(name);
        table.records.push_back(r);
    }
    const auto isDisplayName = [&table](const std::string& name) {
        return std::any_of(table.records.begin(), table.records.end(),
                           [&name](const SpeciesRecord& r) { return r.name() == name; });
    };

    const ListFileResult observations = ReadObservationFile(bytes, table);
    const std::string observationFault = CheckListResult(bytes, observations, ReadObservationRow);
    if (!observationFault.empty())
        return "observation list: " + observationFault;
    // Twelve numbers in their columns, or seventeen when base points were gained.
    for (const std::string& row : observations.rows)
        if (row.size() != 42 && row.size() != 72)
            return "observation row of " + std::to_string(row.size()) + " characters";
    if (!observations.species.empty()) {
        if (!isDisplayName(observations.species))
            return "observation list names \"" + observations.species + "\", no species of the table";
        const SpeciesRecord* named = &*std::find_if(
            table.records.begin(), table.records.end(),
            [&observations](const SpeciesRecord& r) { return r.name() == observations.species; });
        const ListFileResult again =
            ReadObservationFile(ObservationFileBytes(observations.rows, named), table);
        if (again.rows != observations.rows || again.species != observations.species)
            return "saved observation list with its species does not load again";
    }

    const ListRowReader readDefeat = [&table](std::string_view line) { return ReadDefeatRow(line, table); };
    const ListFileResult defeats = ReadDefeatListFile(bytes, table);
    const std::string defeatFault = CheckListResult(bytes, defeats, readDefeat);
    if (!defeatFault.empty())
        return "defeat list: " + defeatFault;
    for (const std::string& row : defeats.rows)
        if (!isDisplayName(row))
            return "defeat row \"" + row + "\" is no display name of the table";
    return {};
}

// --- individual-value word ---------------------------------------------------

inline std::string CheckKotaiWord(std::string_view text) {
    const KotaiWord word = ParseKotaiWord(text);
    const std::string written = FormatKotaiWord(word);
    if (written.size() != 4)
        return "word written as \"" + written + "\"";
    if (ParseKotaiWord(written) != word)
        return "word " + written + " does not read back";
    return {};
}

// --- field text --------------------------------------------------------------

// The digits-and-range rule told plainly, without arithmetic that can overflow.
inline bool ReferenceInRange(std::string_view text, std::int32_t min, std::int32_t max) {
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    const auto start = std::min(text.find_first_not_of('0'), text.size());
    const std::string_view digits = text.substr(start);
    if (digits.size() > 10)
        return false; // above every 32-bit max
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value >= min && value <= max;
}

// atoi modulo 65536, told plainly: the value's digits, reduced as a decimal string.
inline std::uint16_t ReferenceFieldNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = (value * 10 + static_cast<std::uint64_t>(text[i] - '0')) % 65536u;
    return static_cast<std::uint16_t>(negative ? (65536u - value) % 65536u : value);
}

// Input layout: byte 0 picks the buffer size, bytes 1-8 a range, the rest is the field's text.
inline std::string CheckFieldText(std::string_view input) {
    if (input.size() < 9)
        return {};
    const int bufferSize = static_cast<signed char>(input[0]);
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = v << 8 | static_cast<unsigned char>(input[at + k]);
        return static_cast<std::int32_t>(v);
    };
    const std::int32_t min = word(1) % 70000;
    const std::int32_t max = word(5) % 70000;
    const std::string_view text = input.substr(9);

    const std::string_view read = ReadFieldBytes(text, bufferSize);
    const std::size_t expected = bufferSize > 1 ? std::min<std::size_t>(bufferSize - 1, text.size()) : 0;
    if (read.data() != text.data() || read.size() != expected)
        return "field read " + std::to_string(read.size()) + " bytes, expected " + std::to_string(expected);
    if (ConvertFieldNumber(text) != ReferenceFieldNumber(text))
        return "conversion of \"" + std::string(text) + "\" differs from atoi modulo 65536";
    if (IsNumberInRange(read, min, max) != ReferenceInRange(read, min, max))
        return "range check of \"" + std::string(read) + "\" in [" + std::to_string(min) + ", " +
               std::to_string(max) + "] is wrong";
    if (IsNumberInRange(text, min, max) != ReferenceInRange(text, min, max))
        return "range check of the whole text in [" + std::to_string(min) + ", " + std::to_string(max) +
               "] is wrong";
    return {};
}

// Input layout: byte 0 picks the buffer size, the rest is the field's text as
// the window holds it. Converting only what the buffer takes gives the same
// bytes as converting all of it and cutting.
inline std::string CheckFieldBytes(std::string_view input) {
    if (input.empty())
        return {};
    const int bufferSize = static_cast<signed char>(input[0]);
    const std::string_view text = input.substr(1);
    const std::string bytes = FieldBytesFromText(text, bufferSize);
    const std::string full = Cp932FromUtf8(text);
    if (bytes != ReadFieldBytes(full, bufferSize))
        return "the field's bytes differ from the cut of the whole conversion";
    return {};
}

// --- code page 932 -----------------------------------------------------------

inline bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c < 0xE0) {
            n = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c < 0xF0) {
            n = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c < 0xF5) {
            n = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (t & 0x3F);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

inline std::string CheckCodec(std::string_view bytes) {
    // Any bytes, read as a data file's Shift-JIS, give text the window can show.
    const std::string utf8 = Utf8FromCp932(bytes);
    if (!IsValidUtf8(utf8))
        return "Shift-JIS decoding gave broken UTF-8";
    // Any bytes, taken as UTF-8 from the window, give Shift-JIS that reads back
    // without a replacement character.
    const std::string sjis = Cp932FromUtf8(bytes);
    const std::string back = Utf8FromCp932(sjis);
    if (!IsValidUtf8(back))
        return "round trip gave broken UTF-8";
    if (back.find("\xEF\xBF\xBD") != std::string::npos)
        return "encoded Shift-JIS does not decode cleanly";
    // Text that came from the decoder encodes again without loss of length.
    if (!bytes.empty() && Cp932FromUtf8(utf8).empty())
        return "decoded text encodes to nothing";
    return {};
}

// --- kept creatures ------------------------------------------------------------

// A record taken writes back to a text that reads as the same creature and is
// written the same again; a refusal says why, in UTF-8.
inline std::string CheckRecordRead(const CreatureRecordRead& read) {
    if (!read.ok) {
        if (read.reason.empty() || !IsValidUtf8(read.reason))
            return "record refused without a readable reason";
        if (!(read.creature == Creature{}))
            return "refused record handed back a creature";
        return {};
    }
    if (read.newerVersion)
        return "record of a newer version taken";
    const Creature& c = read.creature;
    if (c.id.empty() || c.observations.size() > 1000 || c.defeats.size() > 10000 || c.created < 0 ||
        c.changed < c.created)
        return "record taken past its bounds";
    const std::string text = CreatureRecordText(c);
    const CreatureRecordRead again = ReadCreatureRecord(text);
    if (!again.ok)
        return "written record refused: " + again.reason;
    if (!(again.creature == c))
        return "written record reads as another creature";
    if (CreatureRecordText(again.creature) != text)
        return "record written differently the second time";
    return {};
}

// Any bytes as a record, as a transfer file and as a link fragment. A
// transfer file taken writes back to one holding the same creatures, which a
// merge into themselves leaves as they are.
inline std::string CheckCreatureRecord(std::string_view bytes) {
    const std::string recordFault = CheckRecordRead(ReadCreatureRecord(bytes));
    if (!recordFault.empty())
        return "record: " + recordFault;

    const TransferRead file = ReadTransferFile(bytes);
    if (!file.ok) {
        if (file.reason.empty() || !file.creatures.empty() || !file.refused.empty())
            return "refused transfer file with a wrong result";
        return {};
    }
    for (const std::string& refused : file.refused)
        if (refused.find(" 件目: ") == std::string::npos || !IsValidUtf8(refused))
            return "refused record not named: " + refused;
    for (const Creature& c : file.creatures) {
        CreatureRecordRead asRead;
        asRead.ok = true;
        asRead.creature = c;
        const std::string fault = CheckRecordRead(asRead);
        if (!fault.empty())
            return "transfer file's creature: " + fault;
    }
    const TransferRead again = ReadTransferFile(TransferFileText(file.creatures));
    if (!again.ok || !again.refused.empty() || !(again.creatures == file.creatures))
        return "written transfer file does not read back as the same creatures";

    const Merged merged = MergeCreatures({}, file.creatures);
    const Merged twice = MergeCreatures(merged.creatures, file.creatures);
    if (!(twice.creatures == merged.creatures) || twice.count.added != 0 || twice.count.updated != 0 ||
        twice.count.kept != static_cast<int>(merged.creatures.size()))
        return "merging the file into itself changed the roster";

    if (!file.creatures.empty()) {
        const Creature& c = file.creatures.front();
        if (ShareTextOfLinkFragment(CreatureLinkFragment(c)) != CreatureShareText(c))
            return "link does not carry the share text";
    }
    const std::string shared = ShareTextOfLinkFragment(bytes);
    if (!shared.empty() && shared.rfind("KORVALE-CREATURE", 0) != 0)
        return "link fragment gave a text that is no creature's";
    return {};
}

} // namespace korvale::fuzz
