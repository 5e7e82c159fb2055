#include "core/text/number_text.h"
#include "core/text/sjis_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(IsNumberInRange, AcceptsOnlyDigitsWithinTheRange) {
    const std::string fullWidthFive = korvale::Cp932FromUtf8("５");
    ASSERT_EQ(fullWidthFive, "\x82\x54");
    struct Case {
        std::string text;
        std::int32_t min, max;
        bool expected;
    };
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

TEST(ConvertFieldNumber, DecimalPrefixModulo65536) {
    struct Case {
        const char* text;
        std::uint16_t expected;
    };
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
    EXPECT_EQ(korvale::ReadFieldBytes(text, 3), text.substr(0, 2));
}

} // namespace
