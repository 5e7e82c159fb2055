/*
 * Parses the species file's bytes into a table, all or nothing. ReadSpeciesFile lets TextModeBytes
 * strip what a text-mode read would drop, then walks the rest with one Scanner, taking groups of
 * nine numbers and a name until only white space is left. Each finished record raises the column
 * maxima and is then appended. The first bad field ends the read through Refuse, whose fresh
 * result carries the line and the reason but none of the records read so far.
 */
#include "catalogue/species_table.h"

#include <algorithm>
#include <cstdio>

namespace korvale {

// The view points into this record, so it must not outlive the record or be kept across a setName.
std::string_view SpeciesRecord::name() const {
    const auto end = std::find(Name.begin(), Name.end(), '\0');
    return {Name.data(), static_cast<std::size_t>(end - Name.begin())};
}

void SpeciesRecord::setName(std::string_view displayName) {
    Name.fill('\0');
    // One byte is held back: of a longer text 15 bytes are kept, and the zero fill supplies the
    // closing NUL.
    const std::size_t n = std::min(displayName.size(), Name.size() - 1);
    std::copy_n(displayName.begin(), n, Name.begin());
}

namespace {

bool IsSpace(unsigned char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A cursor over the file's bytes after text-mode translation.
class Scanner {
  public:
    explicit Scanner(std::string text) : text_(std::move(text)) {}

    // Skips white space; false at the end of the file.
    bool skipSpace() {
        while (pos_ < text_.size() && IsSpace(static_cast<unsigned char>(text_[pos_]))) {
            if (text_[pos_] == '\n')
                ++line_;
            ++pos_;
        }
        return pos_ < text_.size();
    }
    // Fields never hold a line end, so the lines skipped are all there are.
    int line() const { return line_; }

    // "%d": an optional sign and digits; only the low 16 bits are kept, two's
    // complement for a negative number.
    bool readNumber(std::uint16_t& out) {
        // Works on a local index, so a failed read leaves the cursor at the start of the field.
        std::size_t i = pos_;
        bool negative = false;
        if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) {
            negative = text_[i] == '-';
            ++i;
        }
        const std::size_t digitsStart = i;
        std::uint32_t value = 0;
        while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9') {
            // Masking after each digit keeps a number of any length from overflowing: 65537 ends
            // as 1.
            value = (value * 10 + static_cast<std::uint32_t>(text_[i] - '0')) & 0xFFFFu;
            ++i;
        }
        if (i == digitsStart)
            return false;
        pos_ = i;
        // The subtraction wraps in unsigned arithmetic, so "-1" gives 65535.
        out = static_cast<std::uint16_t>(negative ? (0u - value) & 0xFFFFu : value);
        return true;
    }

    // "%s": a run of non-blank bytes.
    std::string_view readWord() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !IsSpace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
        // The result points into text_ and is valid only while the Scanner lives.
        return std::string_view(text_).substr(start, pos_ - start);
    }

  private:
    std::string text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

std::string TextModeBytes(std::string_view bytes) {
    const auto eof = bytes.find('\x1A');
    if (eof != std::string_view::npos)
        bytes = bytes.substr(0, eof);
    std::string text;
    text.reserve(bytes.size());
    for (char c : bytes)
        if (c != '\r')
            text.push_back(c);
    return text;
}

SpeciesFileResult Refuse(int line, std::string reason) {
    SpeciesFileResult result;
    result.errorLine = line;
    result.errorReason = std::move(reason);
    return result;
}

void RaiseMaxima(SpeciesRecord& maxima, const SpeciesRecord& r) {
    for (auto field : {&SpeciesRecord::HP, &SpeciesRecord::AT, &SpeciesRecord::DF, &SpeciesRecord::SA,
                       &SpeciesRecord::SD, &SpeciesRecord::AG, &SpeciesRecord::SUM})
        if (r.*field > maxima.*field)
            maxima.*field = r.*field;
}

} // namespace

SpeciesFileResult ReadSpeciesFile(std::string_view bytes) {
    Scanner scan(TextModeBytes(bytes));
    SpeciesFileResult result;
    // Follows the file's column order, in which AG stands before SA and SD; field 2 maps to entry
    // 0.
    std::uint16_t SpeciesRecord::*const numberFields[] = {
        &SpeciesRecord::HP, &SpeciesRecord::AT, &SpeciesRecord::DF, &SpeciesRecord::AG,
        &SpeciesRecord::SA, &SpeciesRecord::SD, &SpeciesRecord::SUM};
    // An empty or all-blank text skips the loop and succeeds with no species.
    while (scan.skipSpace()) {
        // A group cut short is reported at the line where it began: after the
        // trailing line ends have been skipped the scanner stands past the last line.
        const int groupLine = scan.line();
        // Tested only once another group has begun, so exactly 500 species followed by blank lines
        // are accepted.
        if (result.table.SpeciesCount() == SpeciesCapacity)
            return Refuse(groupLine, "ケルナドの数が500を超えています");
        SpeciesRecord r;
        std::uint16_t value = 0;
        for (int field = 0; field < 9; ++field) {
            if (field > 0 && !scan.skipSpace())
                return Refuse(groupLine, "行の途中でファイルが終わっています");
            if (!scan.readNumber(value))
                return Refuse(scan.line(), "数値のはずの項目が数値ではありません");
            // Both catalogue numbers keep only their low 8 bits: 256 is stored as 0.
            if (field == 0)
                r.OldNo = static_cast<std::uint8_t>(value);
            else if (field == 1)
                r.NewNo = static_cast<std::uint8_t>(value);
            else
                r.*numberFields[field - 2] = value;
        }
        if (!scan.skipSpace())
            return Refuse(groupLine, "行の途中でファイルが終わっています");
        const int nameLine = scan.line();
        const std::string_view name = scan.readWord();
        if (name.size() > SpeciesNameMaxBytes)
            return Refuse(nameLine, "名前が11バイトを超えています");
        if (name.find('\0') != std::string_view::npos)
            return Refuse(nameLine, "名前にNUL文字が含まれています");
        char display[20];
        std::snprintf(display, sizeof display, "%03u ", static_cast<unsigned>(r.OldNo));
        // Three digits, a blank and at most 11 name bytes make 15, which setName keeps whole;
        // number 7 puts "007 " before the name.
        r.setName(std::string(display) + std::string(name));
        RaiseMaxima(result.table.MaximaRecord, r);
        result.table.records.push_back(r);
    }
    result.ok = true;
    return result;
}

std::string SpeciesFileErrorMessage(const SpeciesFileResult& result) {
    return "KORVALE.DATの" + std::to_string(result.errorLine) + "行目を読みこめません: " + result.errorReason;
}

} // namespace korvale
