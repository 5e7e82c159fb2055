#pragma once
// What must hold for any input to the byte-level readers. Each check feeds one
// input to the real entry points and returns a description of the first broken
// property, or an empty string. The fuzz targets abort on a non-empty result;
// the corpus replay test reports it. Sanitizers catch the rest (bad reads,
// overflows, leaks).

#include "app/input/number_text.h"
#include "app/sjis_codec.h"
#include "calc/list_file.h"
#include "catalogue/species_table.h"
#include "planner/defeat_list_file.h"
#include "rules/stat_rules.h"

#if __has_include("search/program_entry.h")
#include "search/program_entry.h"
#define KORVALE_HAVE_PROGRAM_ENTRY 1
#endif
#include "search/observation_file.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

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
        if (name.size() >= r.Name.size())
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

// --- observation row ---------------------------------------------------------

#ifdef KORVALE_HAVE_PROGRAM_ENTRY
inline std::string CheckProgramEntry(std::string_view row) {
    const auto entry = ParseProgramEntry(row);
    // Whatever a row parses to, writing it out and reading it back is stable:
    // each field holds at most as many digits as its width.
    const std::string written = FormatProgramEntry(entry);
    const std::string again = FormatProgramEntry(ParseProgramEntry(written));
    if (again != written)
        return "row \"" + written + "\" reads back as \"" + again + "\"";
    return {};
}
#endif

// --- saved lists -------------------------------------------------------------

// A refusal names a line of the file (or none, for a file over the limit) and
// hands back no rows; a file taken is taken in rows that read back as
// themselves, so saving it again writes the same rows.
inline std::string CheckListResult(std::string_view bytes, const ListFileResult& result,
                                   const ListRowReader& readRow) {
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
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
    const ListFileResult observations = ReadObservationFile(bytes);
    const std::string observationFault = CheckListResult(bytes, observations, ReadObservationRow);
    if (!observationFault.empty())
        return "observation list: " + observationFault;
    for (const std::string& row : observations.rows)
        if (row.size() != 42)
            return "observation row of " + std::to_string(row.size()) + " characters";

    SpeciesTable table; // 001 A, 002 B, 001 テスト: two records share a number
    for (const char* name : {"001 A", "002 B", "001 \x83\x65\x83\x58\x83\x67"}) {
        SpeciesRecord r;
        r.OldNo = static_cast<std::uint8_t>(name[2] - '0');
        r.setName(name);
        table.records.push_back(r);
    }
    const ListRowReader readDefeat = [&table](std::string_view line) { return ReadDefeatRow(line, table); };
    const ListFileResult defeats = ReadDefeatListFile(bytes, table);
    const std::string defeatFault = CheckListResult(bytes, defeats, readDefeat);
    if (!defeatFault.empty())
        return "defeat list: " + defeatFault;
    for (const std::string& row : defeats.rows)
        if (std::none_of(table.records.begin(), table.records.end(),
                         [&row](const SpeciesRecord& r) { return r.name() == row; }))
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

} // namespace korvale::fuzz
