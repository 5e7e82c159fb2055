/*
 * Turns creatures into line-based text and back, and settles which of two copies of one creature
 * wins. Writing goes through RecordTextOf, on which the record, the transfer file, the share text
 * and the link all build. Reading hands one LineCursor from the file reader to a RecordReader, so
 * that reported line numbers count from the top of the whole text. Faults in a text come back as
 * reasons in the result. LaterOf compares record texts when the times are equal, so a change of
 * field order or format also changes which copy wins a merge.
 */
#include "core/roster/creature_record.h"

#include "core/catalogue/species_table.h"
#include "core/files/list_file.h"
#include "core/search/observation_file.h"
#include "core/text/sjis_codec.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace korvale {

namespace {

// Every record and transfer file begins with it.
constexpr std::string_view Magic = "KORVALE-CREATURE";
// The tab keeps the two heads apart: a file head has an S where a record head has its tab, so
// neither is a prefix of the other, while both begin with Magic.
constexpr std::string_view RecordHead = "KORVALE-CREATURE\t";
constexpr std::string_view FileHead = "KORVALE-CREATURES\t";
constexpr int TransferVersion = 1;

// Bounds that no kept creature comes near, so that a damaged or hostile
// text costs little to refuse.
constexpr std::size_t IdMaxLength = 64;
constexpr std::size_t NameMaxCharacters = CreatureNameMaxCharacters;
constexpr std::size_t MemoMaxCharacters = CreatureMemoMaxCharacters;
constexpr std::size_t ObservationMaxRows = CreatureMaxObservations;
constexpr std::size_t DefeatMaxRows = CreatureMaxDefeats;
constexpr std::size_t ObservationMaxBytes = 1000;
constexpr std::size_t TransferMaxRecords = 100000;

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string LinePrefix(int line) {
    return std::to_string(line) + " 行目: ";
}

// --- values ------------------------------------------------------------------

void AppendEscaped(std::string& out, std::string_view value) {
    // Going byte by byte is enough for UTF-8 too: the escaped characters are ASCII, and no byte of
    // a longer sequence is below 0x80. A memo of a, LF, b becomes the four characters a\nb.
    for (const char c : value) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// Undoes AppendEscaped. The writer doubles a backslash, so \\n reads as a backslash and an n, not
// as a line end. Another letter after a backslash, or a backslash at the very end, gives false,
// and `out` then holds just the part read so far.
bool Unescape(std::string_view value, std::string& out) {
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size())
            return false;
        switch (value[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}

void AppendField(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += '\t';
    AppendEscaped(out, value);
    out += '\n';
}

// A decimal number as the writer writes it: digits, no sign, no leading zero.
bool ReadDecimal(std::string_view text, std::uint64_t max, std::uint64_t& value) {
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0'))
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so that the new value can neither pass max nor wrap around.
        // With max 100, "101" stops at its last digit: 10 > (100 - 1) / 10 = 9. The subtraction
        // needs a max of at least 9.
        if (value > (max - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

// The characters of valid UTF-8 text without NUL, or false.
bool CountUtf8(std::string_view s, std::size_t& characters) {
    characters = 0;
    for (std::size_t i = 0; i < s.size(); ++characters) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (c == 0)
                return false;
            ++i;
            continue;
        }
        std::size_t n;
        std::uint32_t cp;
        // 0xC0 and 0xC1 could begin only a two-byte form of an ASCII character, and 0xF5 upwards
        // would pass U+10FFFF; they end in the refusal below, as does a continuation byte standing
        // first.
        if (c >= 0xC2 && c < 0xE0) {
            n = 2;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c < 0xF0) {
            n = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c < 0xF5) {
            n = 4;
            cp = c & 0x07u;
        } else {
            return false;
        }
        if (s.size() - i < n)
            return false;
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (t & 0x3Fu);
        }
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

// A species as the species list shows it, "012 データ", in UTF-8: three
// digits (an OldNo), one blank and a name the species file can hold. Gives
// its Shift-JIS bytes, or the reason it is none.
bool ReadDisplayName(std::string_view text, std::string& bytes, std::string& reason) {
    const bool digits = text.size() > 4 && std::all_of(text.begin(), text.begin() + 3,
                                                       [](char c) { return c >= '0' && c <= '9'; });
    const std::string_view name = digits ? text.substr(4) : std::string_view{};
    // The species file parts its fields at white space and ends at Ctrl-Z.
    const bool nameFits =
        !name.empty() && text[3] == ' ' && std::none_of(name.begin(), name.end(), [](char c) {
            return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x1A';
        });
    std::size_t characters = 0;
    if (!digits || !nameFits || !CountUtf8(text, characters)) {
        reason = "ケルナドは「012 ナマエ」のように3桁の番号、空白ひとつ、名前のはずです";
        return false;
    }
    if ((text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0') > 255) {
        reason = "ケルナドの番号 " + std::string(text.substr(0, 3)) + " は0～255の範囲外です";
        return false;
    }
    // Converted there and back: a character that does not return as itself has no place in the
    // Shift-JIS row.
    bytes = Cp932FromUtf8(text);
    if (Utf8FromCp932(bytes) != text) {
        reason = "ケルナドの名前にShift-JISで書けない文字があります";
        return false;
    }
    // The 4 bytes are the number and the blank. The name is measured as Shift-JIS, where データ takes
    // 6 bytes against 9 in UTF-8.
    if (bytes.size() > 4 + SpeciesNameMaxBytes) {
        reason = "ケルナドの名前がShift-JISで" + std::to_string(SpeciesNameMaxBytes) + "バイトを超えています";
        return false;
    }
    return true;
}

// --- lines -------------------------------------------------------------------

// The lines of a text, each without its LF or CR LF, numbered from 1. A text
// that ends with a line end has no empty line after it.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    // Gives views into the text, which must outlive them. At the end it returns false and leaves
    // `line` as it was, so a caller that loops again may still hold an old line.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size())
            return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos)
            end = text_.size();
        line = text_.substr(pos_, end - pos_);
        pos_ = end == text_.size() ? end : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        ++number_;
        return true;
    }
    int number() const { return number_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
    int number_ = 0;
};

// Version text of a first line; a number too long for an int is a version
// from far ahead.
enum class VersionReading { Known, Newer, Unreadable };
VersionReading ReadVersion(std::string_view text, int current) {
    std::uint64_t version = 0;
    // Ten digits or more are past the bound given to ReadDecimal below and would count as
    // unreadable there. With current 1, "1" is Known, "2" is Newer, "0" and "01" are Unreadable.
    if (text.size() > 9 &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) && text[0] != '0')
        return VersionReading::Newer;
    if (!ReadDecimal(text, 999999999, version) || version == 0)
        return VersionReading::Unreadable;
    return version > static_cast<std::uint64_t>(current) ? VersionReading::Newer : VersionReading::Known;
}

// --- the record ----------------------------------------------------------------

enum Single { Id, Species, Name, Memo, Created, Changed, Checked, Candidates, Word, NextLevel, SingleCount };
// In the order of the enum: readField casts a key's position here to a Single, and finish names a
// missing key by it, so a new key goes in at the same place in both. The keys observation and
// defeat are not here because they may repeat.
constexpr std::array<std::string_view, SingleCount> SingleKeys = {
    "id", "species", "name", "memo", "created", "changed", "checked", "candidates", "word", "nextLevel"};
// Written for every creature; word and nextLevel only when known.
constexpr std::array<Single, 8> RequiredKeys = {Id,      Species, Name,    Memo,
                                                Created, Changed, Checked, Candidates};

// Gathers a record in result_ and keeps the first fault. One object reads one record: read moves
// result_ out, and lineOf_ still holds the lines seen, so a second record would have its fields
// refused as given twice.
class RecordReader {
  public:
    // Reads the record whose first line is `first` and goes on to its end (an
    // empty line, taken, or the end of the text), also after a fault.
    CreatureRecordRead read(std::string_view first, LineCursor& lines) {
        readHead(first, lines.number());
        std::string_view line;
        // Lines after a fault are taken without being looked at, so that the cursor stands behind
        // this record and a transfer file can go on with the next.
        while (lines.next(line) && !line.empty())
            if (result_.reason.empty())
                readField(line, lines.number());
        if (result_.reason.empty())
            finish();
        result_.ok = result_.reason.empty();
        if (!result_.ok)
            result_.creature = Creature{};
        return std::move(result_);
    }

    // The line of the fault; 0 for none or for a field missing.
    int faultLine() const { return faultLine_; }

  private:
    void fail(int line, std::string reason) {
        if (!result_.reason.empty())
            return;
        result_.reason = line > 0 ? LinePrefix(line) + reason : reason;
        faultLine_ = line;
    }

    void readHead(std::string_view line, int number) {
        if (line.substr(0, RecordHead.size()) != RecordHead)
            return fail(number, "KORVALEのケルナドの記録ではありません");
        const std::string_view version = line.substr(RecordHead.size());
        switch (ReadVersion(version, CreatureRecordVersion)) {
        case VersionReading::Known:
            return;
        case VersionReading::Newer:
            result_.newerVersion = true;
            return fail(number, "新しいKORVALEで書かれた記録です（版 " + EchoedText(version) +
                                    "）。KORVALEを新しくしてください");
        case VersionReading::Unreadable:
            return fail(number, "記録の版が読めません");
        }
    }

    // Splits the line at its first tab and undoes the escapes into value_. Rows are appended in
    // the order they come; the other fields may stand in any order, but once each, so a check that
    // needs two of them waits for finish.
    void readField(std::string_view line, int number) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            return fail(number, "項目名のあとにタブがありません");
        const std::string_view key = line.substr(0, tab);
        const std::string_view raw = line.substr(tab + 1);
        if (raw.find('\t') != std::string_view::npos)
            return fail(number, "値の中にタブがあります");
        if (!Unescape(raw, value_))
            return fail(number, "「\\」のあとが \\\\ \\t \\n \\r のどれでもありません");
        Creature& c = result_.creature;
        if (key == "observation") {
            if (c.observations.size() == ObservationMaxRows)
                return fail(number, "観察が" + std::to_string(ObservationMaxRows) + "行を超えています");
            // A row is 42 or 72 characters as written; hand-typed spacing gets
            // room, a run of numbers without end does not.
            if (value_.size() > ObservationMaxBytes)
                return fail(number, "観察の行が長すぎます");
            ListRowReading row = ReadObservationRow(value_);
            if (!row.ok)
                return fail(number, row.reason);
            c.observations.push_back(std::move(row.row));
            return;
        }
        if (key == "defeat") {
            if (c.defeats.size() == DefeatMaxRows)
                return fail(number, "倒したケルナドが" + std::to_string(DefeatMaxRows) + "行を超えています");
            std::string bytes, reason;
            if (!ReadDisplayName(value_, bytes, reason))
                return fail(number, reason);
            c.defeats.push_back(std::move(bytes));
            return;
        }
        const auto known = std::find(SingleKeys.begin(), SingleKeys.end(), key);
        if (known == SingleKeys.end()) {
            const bool plain = key.size() <= 20 && std::all_of(key.begin(), key.end(),
                                                               [](char k) { return k > ' ' && k < '\x7F'; });
            return fail(number, plain ? "知らない項目「" + std::string(key) + "」があります"
                                      : std::string("知らない項目があります"));
        }
        const auto which = static_cast<Single>(known - SingleKeys.begin());
        // Lines count from 1, so 0 means that the key has not come yet.
        if (lineOf_[which] != 0)
            return fail(number, "「" + std::string(key) + "」が二度あります");
        lineOf_[which] = number;
        readSingle(which, number);
    }

    // Checks the unescaped value and stores it. The bounds given to ReadDecimal fit the fields
    // they go to (the largest int64 for the times, the largest uint32 for candidates, 100 for
    // nextLevel), so the casts lose nothing.
    void readSingle(Single which, int number) {
        Creature& c = result_.creature;
        const std::string& v = value_;
        std::uint64_t n = 0;
        std::size_t characters = 0;
        switch (which) {
        case Id:
            if (v.empty() || v.size() > IdMaxLength || !std::all_of(v.begin(), v.end(), [](char k) {
                    return (k >= '0' && k <= '9') || (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') ||
                           k == '-' || k == '_';
                }))
                return fail(number, "idは1～64文字の英数字と「-」「_」のはずです");
            c.id = v;
            return;
        case Species: {
            // An empty value is a creature without a species yet; the line itself is still
            // required.
            if (v.empty())
                return;
            std::string reason;
            if (!ReadDisplayName(v, c.species, reason))
                return fail(number, reason);
            return;
        }
        case Name:
        case Memo: {
            const bool name = which == Name;
            const char* what = name ? "名前" : "メモ";
            if (!CountUtf8(v, characters))
                return fail(number, std::string(what) + "が正しいUTF-8の文字ではありません");
            // Characters are counted, not bytes: 100 kana fit in a name though they take 300
            // bytes.
            const std::size_t max = name ? NameMaxCharacters : MemoMaxCharacters;
            if (characters > max)
                return fail(number, std::string(what) + "が" + std::to_string(max) + "文字を超えています");
            (name ? c.name : c.memo) = v;
            return;
        }
        case Created:
        case Changed:
            if (!ReadDecimal(v, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()), n))
                return fail(number, "時刻が0以上の整数ではありません");
            (which == Created ? c.created : c.changed) = static_cast<std::int64_t>(n);
            return;
        case Checked:
            if (v != "0" && v != "1")
                return fail(number, "checkedは0か1のはずです");
            c.outlook.checked = v == "1";
            return;
        case Candidates:
            if (!ReadDecimal(v, std::numeric_limits<std::uint32_t>::max(), n))
                return fail(number, "候補の数が0～4294967295の整数ではありません");
            c.outlook.candidates = static_cast<std::uint32_t>(n);
            return;
        case Word: {
            std::uint16_t word = 0;
            // Four digits fill the 16 bits exactly, so no shift below drops one. "1aF0" grows as
            // 0x1, 0x1A, 0x1AF, 0x1AF0; small letters are taken, though the writer gives capitals.
            if (v.size() != 4)
                return fail(number, "wordは16進数4桁のはずです");
            for (const char k : v) {
                const int digit = k >= '0' && k <= '9'   ? k - '0'
                                  : k >= 'A' && k <= 'F' ? k - 'A' + 10
                                  : k >= 'a' && k <= 'f' ? k - 'a' + 10
                                                         : -1;
                if (digit < 0)
                    return fail(number, "wordは16進数4桁のはずです");
                word = static_cast<std::uint16_t>(word << 4 | digit);
            }
            c.outlook.word = word;
            return;
        }
        case NextLevel:
            if (!ReadDecimal(v, 100, n) || n == 0)
                return fail(number, "nextLevelは1～100の整数のはずです");
            c.outlook.nextLevel = static_cast<std::uint16_t>(n);
            return;
        case SingleCount:
            return;
        }
    }

    // Reached when no line had a fault. A missing key has no line to point at, hence the 0; a
    // change before the making is reported at the line of `changed`. Equal times pass.
    void finish() {
        for (const Single key : RequiredKeys)
            if (lineOf_[key] == 0)
                return fail(0, "「" + std::string(SingleKeys[key]) + "」の行がありません");
        const Creature& c = result_.creature;
        if (c.changed < c.created)
            fail(lineOf_[Changed], "変更した時刻が作った時刻より前です");
    }

    CreatureRecordRead result_;
    std::array<int, SingleCount> lineOf_{};
    std::string value_;
    int faultLine_ = 0;
};

// Fixed order and one form for each value, so that equal creatures give equal texts, as LaterOf
// needs. No line comes out empty, since each has its key, and that lets an empty line part the
// records of a transfer file. word and nextLevel are left out when unknown, and the reader then
// leaves them without a value.
std::string RecordTextOf(const Creature& c) {
    std::string text(RecordHead);
    text += std::to_string(CreatureRecordVersion);
    text += '\n';
    AppendField(text, "id", c.id);
    AppendField(text, "species", Utf8FromCp932(c.species));
    AppendField(text, "name", c.name);
    AppendField(text, "memo", c.memo);
    AppendField(text, "created", std::to_string(c.created));
    AppendField(text, "changed", std::to_string(c.changed));
    for (const std::string& row : c.observations)
        AppendField(text, "observation", row);
    for (const std::string& row : c.defeats)
        AppendField(text, "defeat", Utf8FromCp932(row));
    AppendField(text, "checked", c.outlook.checked ? "1" : "0");
    AppendField(text, "candidates", std::to_string(c.outlook.candidates));
    if (c.outlook.word) {
        // Room for four digits and the NUL. The leading zeros matter: 0x2A must be written 002A,
        // because the reader refuses any other length.
        char word[8];
        std::snprintf(word, sizeof word, "%04X", static_cast<unsigned>(*c.outlook.word));
        AppendField(text, "word", word);
    }
    if (c.outlook.nextLevel)
        AppendField(text, "nextLevel", std::to_string(*c.outlook.nextLevel));
    return text;
}

// --- links -----------------------------------------------------------------------

constexpr std::string_view Base64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view LinkKey = "creature=";

// Three bytes become four characters of six bits, the high bits first: "KOR" (4B 4F 52) gives 18,
// 52, 61, 18 and so "S09S". A shorter rest is filled with zero bits, without padding signs: "K"
// gives "Sw", "KO" gives "S08".
std::string EncodeBase64Url(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    auto at = [&bytes](std::size_t k) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
    };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        for (int shift = 18; shift >= 0; shift -= 6)
            out += Base64Url[v >> shift & 0x3F];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        const std::uint32_t v = at(i) << 16 | (rest == 2 ? at(i + 1) << 8 : 0);
        out += Base64Url[v >> 18 & 0x3F];
        out += Base64Url[v >> 12 & 0x3F];
        if (rest == 2)
            out += Base64Url[v >> 6 & 0x3F];
    }
    return out;
}

// Strict: only the alphabet, no padding, and unused bits zero, so that a
// fragment decodes only as the encoder writes it.
bool DecodeBase64Url(std::string_view text, std::string& out) {
    // One character beyond a multiple of four would carry 6 bits, too few for a byte, so the
    // encoder gives no such length.
    if (text.size() % 4 == 1)
        return false;
    out.clear();
    out.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        const std::size_t digit = Base64Url.find(c);
        if (digit == std::string_view::npos)
            return false;
        bits = (bits << 6 | static_cast<std::uint32_t>(digit)) & 0xFFFFFF;
        held += 6;
        if (held >= 8) {
            held -= 8;
            out += static_cast<char>(bits >> held & 0xFF);
        }
    }
    // The 0, 2 or 4 bits left over must be zero. "Sw" ends with 1200 & 15 = 0 and gives "K"; "Sx"
    // ends with 1201 & 15 = 1 and is refused, though its byte would be the same.
    return (bits & ((1u << held) - 1)) == 0;
}

} // namespace

std::string CreatureRecordText(const Creature& creature) {
    return RecordTextOf(creature);
}

CreatureRecordRead ReadCreatureRecord(std::string_view text) {
    LineCursor lines(text);
    std::string_view first;
    if (text.size() > TransferMaxBytes || !lines.next(first)) {
        CreatureRecordRead refused;
        refused.reason = text.empty() ? "記録が空です" : "記録が64 MiBを超えています";
        return refused;
    }
    RecordReader reader;
    CreatureRecordRead read = reader.read(first, lines);
    // One record and nothing after it but empty lines. An empty line with
    // more after it ended the record early: that, not a field it then
    // lacks, is the fault.
    const int emptyLine = lines.number();
    std::string_view line;
    while (lines.next(line))
        if (!line.empty()) {
            if (read.ok || reader.faultLine() == 0) {
                read = CreatureRecordRead{};
                read.reason = LinePrefix(emptyLine) + "記録の中に空の行があります";
            }
            break;
        }
    return read;
}

// Returns a reference to one of its arguments, so both must outlive the result, and MergeCreatures
// tells the winner by its address. When nothing differs the answer is `a`, so the copy already
// held goes first and an equal one does not replace it. The texts are built only when the times
// are equal.
const Creature& LaterOf(const Creature& a, const Creature& b) {
    if (a.changed != b.changed)
        return a.changed > b.changed ? a : b;
    const std::string textA = RecordTextOf(a);
    const std::string textB = RecordTextOf(b);
    if (textA != textB)
        return textA > textB ? a : b;
    // The same text from different bytes (a character with two codes in code
    // page 932): the bytes decide, so that the choice still does not depend
    // on the order asked.
    return std::tie(b.species, b.defeats) > std::tie(a.species, a.defeats) ? b : a;
}

// An empty line goes before each record, so one also follows the head. Without creatures the head
// stands alone, which ReadTransferFile takes as a good file with none in it.
std::string TransferFileText(const std::vector<Creature>& creatures) {
    std::string text(FileHead);
    text += std::to_string(TransferVersion);
    text += '\n';
    for (const Creature& c : creatures) {
        text += '\n';
        text += RecordTextOf(c);
    }
    return text;
}

// `ok` speaks of the head and the bounds: a bad record goes to `refused` and reading goes on, so a
// file can be ok with no creature read. The cursor is shared with each RecordReader, which also
// takes the empty line ending its record.
TransferRead ReadTransferFile(std::string_view text) {
    TransferRead result;
    if (text.size() > TransferMaxBytes) {
        result.reason = "ファイルが64 MiBを超えています";
        return result;
    }
    // Taken off first, since it would stand before the head and hide it.
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom)
        text.remove_prefix(Utf8Bom.size());
    LineCursor lines(text);
    std::string_view line;
    // A text pasted by hand may begin with empty lines.
    while (lines.next(line) && line.empty()) {
    }
    bool pending = false; // `line` is a record's first line, not read yet
    if (line.substr(0, FileHead.size()) == FileHead) {
        switch (ReadVersion(line.substr(FileHead.size()), TransferVersion)) {
        case VersionReading::Known:
            break;
        case VersionReading::Newer:
            result.reason = "新しいKORVALEで書かれたファイルです。KORVALEを新しくしてください";
            return result;
        case VersionReading::Unreadable:
            result.reason = "ファイルの版が読めません";
            return result;
        }
    } else if (line.substr(0, RecordHead.size()) == RecordHead) {
        pending = true; // a record alone, as one creature is shared
    } else {
        result.reason = "KORVALEの手持ちのケルナドのファイルではありません";
        return result;
    }
    result.ok = true;
    std::size_t records = 0;
    for (;;) {
        if (!pending) {
            // At the end of the text next leaves `line` alone, and it would still hold the first
            // line of the record just read. Cleared, it is empty there and ends the loop.
            line = {};
            while (lines.next(line) && line.empty()) {
            }
            if (line.empty())
                break;
        }
        pending = false;
        if (++records > TransferMaxRecords) {
            // A fresh result, so that the creatures read so far do not go out with a failure.
            TransferRead tooMany;
            tooMany.reason = "ケルナドが" + std::to_string(TransferMaxRecords) + "匹を超えています";
            return tooMany;
        }
        // A new reader for each record. If an empty line cut a record in two, the second part
        // arrives here as a record of its own and is refused for want of a head.
        CreatureRecordRead read = RecordReader().read(line, lines);
        if (read.ok)
            result.creatures.push_back(std::move(read.creature));
        else
            result.refused.push_back(std::to_string(records) + " 件目: " + read.reason);
    }
    return result;
}

// With A (changed at 5) in `current` and A (7), A (6) and B in `incoming`, the first loop leaves A
// (7) and B, and the count is added 1, updated 1, kept 0. count.refused stays 0, since only
// creatures that were read come in.
Merged MergeCreatures(const std::vector<Creature>& current, const std::vector<Creature>& incoming) {
    // The file's own copies of one creature settle first, so that each id is
    // counted once, in the place where it first came.
    std::vector<Creature> arrived;
    std::unordered_map<std::string, std::size_t> arrivedAt;
    for (const Creature& c : incoming) {
        const auto [it, fresh] = arrivedAt.emplace(c.id, arrived.size());
        if (fresh)
            arrived.push_back(c);
        else if (&LaterOf(arrived[it->second], c) == &c)
            arrived[it->second] = c;
    }
    Merged merged;
    merged.creatures = current;
    std::unordered_map<std::string, std::size_t> at;
    // Positions, not pointers, because push_back below may move the creatures. New ids need no
    // entry here: the ids in `arrived` differ from one another.
    for (std::size_t i = 0; i < current.size(); ++i)
        at.emplace(current[i].id, i);
    for (Creature& c : arrived) {
        const auto found = at.find(c.id);
        if (found == at.end()) {
            merged.creatures.push_back(std::move(c));
            ++merged.count.added;
        } else if (&LaterOf(merged.creatures[found->second], c) == &c) {
            merged.creatures[found->second] = std::move(c);
            ++merged.count.updated;
        } else {
            ++merged.count.kept;
        }
    }
    return merged;
}

// The kept ones count as read too: added 2, updated 1, kept 4 gives 7 匹 read, the 2 and the 1 in
// brackets and the 4 after them. With kept alone the brackets are left out.
std::string ImportReportText(const ImportCount& count, const std::vector<std::string>& refused) {
    const int read = count.added + count.updated + count.kept;
    std::string text;
    if (read == 0) {
        text = count.refused > 0 || !refused.empty() ? "ケルナドを読みこめませんでした"
                                                     : "ファイルにケルナドがありませんでした";
    } else {
        text = std::to_string(read) + " 匹を読みこみました";
        std::string parts;
        if (count.added > 0)
            parts = "新しく " + std::to_string(count.added) + " 匹";
        if (count.updated > 0)
            parts +=
                (parts.empty() ? "" : "、") + std::string("更新 ") + std::to_string(count.updated) + " 匹";
        if (!parts.empty())
            text += "（" + parts + "）";
        if (count.kept > 0)
            text += "、" + std::to_string(count.kept) + " 匹はこちらのほうが新しいか同じためそのままです";
    }
    // The number may come from the count or from the list, as MergeCreatures leaves count.refused
    // at 0; the larger is taken, so that the same records are not added twice.
    const int unread = std::max(count.refused, static_cast<int>(refused.size()));
    if (unread > 0)
        text += "\n読めない記録が " + std::to_string(unread) + " 件あります";
    for (const std::string& line : refused)
        text += "\n" + line;
    return text;
}

std::string CreatureShareText(const Creature& creature) {
    return TransferFileText({creature});
}

std::string CreatureLinkFragment(const Creature& creature) {
    return std::string(LinkKey) + EncodeBase64Url(CreatureShareText(creature));
}

// The # and the key are dropped where present, so the bare code reads too. The size bound is the
// encoded length of the largest transfer text with a little room for its last, incomplete group.
std::string ShareTextOfLinkFragment(std::string_view fragment) {
    if (!fragment.empty() && fragment.front() == '#')
        fragment.remove_prefix(1);
    if (fragment.substr(0, LinkKey.size()) == LinkKey)
        fragment.remove_prefix(LinkKey.size());
    // Past what the transfer file reader takes, it is no creature's link.
    if (fragment.size() > TransferMaxBytes / 3 * 4 + 4)
        return {};
    std::string text;
    std::size_t characters = 0;
    // Only a text that is a creature's: another fragment of the page (a help
    // topic, say) may happen to decode too.
    if (!DecodeBase64Url(fragment, text) || text.compare(0, Magic.size(), Magic) != 0 ||
        !CountUtf8(text, characters))
        return {};
    // Magic begins both heads, so a record alone passes as well as a transfer file. The version
    // and the fields are still unchecked here; that is left to ReadTransferFile.
    return text;
}

} // namespace korvale
