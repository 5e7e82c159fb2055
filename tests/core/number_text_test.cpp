/*
 * Checks how text becomes a number: a strict range test that refuses a text over one stray byte,
 * lenient readers that take the leading number and ignore what follows it, and a byte limit that
 * cuts a field's text. Each table pairs a text with the value expected of it, and the lenient
 * readers share one table so that their differences stand side by side. The tests share no state.
 */
#include "core/rules/stat_rules.h"
#include "core/text/number_text.h"
#include "core/text/sjis_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

TEST(IsNumberInRange, AcceptsOnlyDigitsWithinTheRange) {
    const std::string fullWidthFive = korvale::Cp932FromUtf8("５");
    // If the conversion came back empty, the full-width rows would turn into "" and "1", which
    // their ranges accept, and would fail for a reason unrelated to digits.
    ASSERT_EQ(fullWidthFive, "\x82\x54");
    struct Case {
        std::string text;
        std::int32_t min, max;
        bool expected;
    };
    // Being made of digits matters before the range does: "-1" is refused although -10..10
    // contains it. The two longest texts are 2^32 + 1 and 2^64 + 1, which a wrapping 32-bit or
    // 64-bit sum would turn into an acceptable 1.
    const Case cases[] = {
        // level
        {"1", 1, 100, true},
        {"100", 1, 100, true},
        {"050", 1, 100, true},
        {"0", 1, 100, false},
        {"101", 1, 100, false},
        {"1a", 1, 100, false},
        // individual values, base points
        {"0", 0, 15, true},
        {"15", 0, 15, true},
        {"16", 0, 15, false},
        {"007", 0, 15, true},
        {"65535", 0, 65535, true},
        {"00015", 0, 65535, true},
        {"65536", 0, 65535, false},
        {"99999", 0, 65535, false},
        // far too many digits never wrap into the range
        {"4294967297", 0, 65535, false},
        {"18446744073709551617", 0, 65535, false},
        // signs, blanks and anything not an ASCII digit
        {"-1", -10, 10, false},
        {"+1", 0, 10, false},
        {" 1", 0, 10, false},
        {"1 ", 0, 10, false},
        {fullWidthFive, 0, 10, false},
        {"1" + fullWidthFive, 0, 100, false},
        // the empty text counts as 0
        {"", 0, 10, true},
        {"", 1, 10, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(korvale::IsNumberInRange(c.text, c.min, c.max), c.expected)
            << '"' << c.text << "\" in " << c.min << ".." << c.max;
}

// One scanner reads the leading number of a field (decimal, modulo 65536), of
// a result row's word (hexadecimal) and of a defeat-list row (decimal, signed,
// none without digits). Each column is what that reader gave on its own.
TEST(ScanLeadingNumber, ReadsEveryTextAsTheFieldTheWordAndTheDefeatRowReadersDo) {
    constexpr std::optional<std::int64_t> NoNumber;
    struct Case {
        const char* text;
        std::uint16_t field;
        korvale::KotaiWord word;
        std::optional<std::int64_t> defeatRow;
    };
    // Some literals are split because a hex escape swallows the hex digits that follow it. "-12"
    // shows the two bases apart: 65536 - 12 = 65524, but 0x10000 - 0x12 = 0xFFEE. With eleven
    // nines the field still counts all the digits modulo 65536 and gives 59391, while the scan's
    // magnitude stops growing after ten of them.
    const Case cases[] = {
        {"", 0, 0x0000, NoNumber},
        {" ", 0, 0x0000, NoNumber},
        {"0", 0, 0x0000, 0},
        {"12", 12, 0x0012, 12},
        {" \x09"
         "12",
         12, 0x0012, 12},
        {"+12", 12, 0x0012, 12},
        {"-12", 65524, 0xFFEE, -12},
        {"+-1", 0, 0x0000, NoNumber},
        {"12a", 12, 0x012A, 12},
        {"65536", 0, 0x5536, 65536},
        {"65537", 1, 0x5537, 65537},
        {"-1", 65535, 0xFFFF, -1},
        {"99999999999", 59391, 0x9999, 9999999999},
        {"0x1F", 0, 0x001F, 0},
        {"0X1f", 0, 0x001F, 0},
        {"FAAA", 0, 0xFAAA, NoNumber},
        {"faaa", 0, 0xFAAA, NoNumber},
        {"-FAAA", 0, 0x0556, NoNumber},
        {"0x", 0, 0x0000, 0},
        {"x12", 0, 0x0000, NoNumber},
        {"1 2", 1, 0x0001, 1},
        {"\x0b"
         "7",
         7, 0x0007, 7},
        {"\x0d"
         "-0",
         0, 0x0000, 0},
        {"2147483647", 65535, 0x3647, 2147483647},
        {"2147483648", 0, 0x3648, 2147483648},
        {"-2147483649", 65535, 0xC9B7, -2147483649},
        {"123456789012345678901234567890", 2770, 0x7890, 12345678901},
        {"\xef"
         "\xbc"
         "\x91"
         "",
         0, 0x0000, NoNumber},
        {"12\xff"
         "",
         12, 0x0012, 12},
        {"0012", 12, 0x0012, 12},
        {" -0x10", 0, 0xFFF0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(korvale::ConvertFieldNumber(c.text), c.field) << '"' << c.text << '"';
        EXPECT_EQ(korvale::ParseKotaiWord(c.text), c.word) << '"' << c.text << '"';
        const korvale::LeadingNumber row = korvale::ScanLeadingNumber(c.text, 10);
        // anyDigit keeps a text without a number apart from a real zero: "" gives nothing, "0"
        // gives 0.
        const std::optional<std::int64_t> read =
            row.anyDigit ? std::optional(row.negative ? -row.magnitude : row.magnitude) : NoNumber;
        EXPECT_EQ(read, c.defeatRow) << '"' << c.text << '"';
    }
}

TEST(ConvertFieldNumber, DecimalPrefixModulo65536) {
    struct Case {
        const char* text;
        std::uint16_t expected;
    };
    // 99999 - 65536 leaves 34463. A blank between sign and digit ends the reading, so "- 1" has no
    // digits and gives 0.
    const Case cases[] = {
        {"", 0},      {"abc", 0},       {"42", 42},    {"  42", 42}, {"\t7", 7},
        {"+9", 9},    {"-1", 65535},    {"-65536", 0}, {"12a3", 12}, {"65535", 65535},
        {"65536", 0}, {"99999", 34463}, {"- 1", 0},    {"007", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(korvale::ConvertFieldNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ReadFieldBytes, KeepsBufferSizeMinusOneBytes) {
    EXPECT_EQ(korvale::ReadFieldBytes("12345", 4), "123");
    EXPECT_EQ(korvale::ReadFieldBytes("12", 4), "12");
    EXPECT_EQ(korvale::ReadFieldBytes("12", 1), "");
    // A double-byte character counts two bytes and may be cut in half.
    const std::string text = "1" + korvale::Cp932FromUtf8("２３");
    // A size of 3 keeps two bytes: the "1" and the lead byte of the first full-width digit,
    // without its trail byte.
    EXPECT_EQ(korvale::ReadFieldBytes(text, 3), text.substr(0, 2));
}

} // namespace
