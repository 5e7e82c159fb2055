#include "core/text/sjis_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace korvale {
namespace {

const char* const Replacement = "\xEF\xBF\xBD"; // U+FFFD

TEST(SjisCodec, RoundTripsJapaneseText) {
    const struct {
        const char* utf8;
        const char* cp932;
    } cases[] = {
        {"テスト", "\x83\x65\x83\x58\x83\x67"},
        {"001 サンプル", "001 \x83\x54\x83\x93\x83\x76\x83\x8B"},
        {"～", "\x81\x60"}, // FULLWIDTH TILDE of the range messages
        {"1～100", "1\x81\x60"
                   "100"},
        {"ﾌｧｲﾙ", "\xCC\xA7\xB2\xD9"}, // half-width katakana: one byte each
        {"ｷｰﾜｰﾄﾞ検索(&I)", "\xB7\xB0\xDC\xB0\xC4\xDE\x8C\x9F\x8D\xF5(&I)"},
        {"基礎ポイント", "\x8A\xEE\x91\x62\x83\x7C\x83\x43\x83\x93\x83\x67"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp932FromUtf8(c.utf8), c.cp932) << c.utf8;
        EXPECT_EQ(Utf8FromCp932(c.cp932), c.utf8) << c.utf8;
    }
}

TEST(SjisCodec, LongTextConvertsWhole) {
    std::string utf8, cp932;
    for (int i = 0; i < 1000; ++i) {
        utf8 += "ケルナドﾃ";
        cp932 += "\x83\x50\x83\x8B\x83\x69\x83\x68\xC3";
    }
    EXPECT_EQ(Cp932FromUtf8(utf8), cp932);
    EXPECT_EQ(Utf8FromCp932(cp932), utf8);
}

TEST(SjisCodec, LoneLeadByteAtTheEndBecomesReplacementWithoutReadingOn) {
    // The byte after the view would complete the character: it must not be used.
    const char buffer[] = "A\x83\x65";
    EXPECT_EQ(Utf8FromCp932(std::string_view(buffer, 2)), std::string("A") + Replacement);

    // A heap block of exactly the input's size lets the address sanitizer see an overread.
    auto exact = std::make_unique<char[]>(1);
    exact[0] = '\x83';
    EXPECT_EQ(Utf8FromCp932(std::string_view(exact.get(), 1)), Replacement);
}

TEST(SjisCodec, BadBytesBecomeReplacementAndDecodingGoesOn) {
    EXPECT_EQ(Utf8FromCp932("\xA0"
                            "A"),
              std::string(Replacement) + "A");
    EXPECT_EQ(Utf8FromCp932("\x81\x20"
                            "B"),
              std::string(Replacement) + " B");
    EXPECT_EQ(Utf8FromCp932("\xFF\xFF"), std::string(Replacement) + Replacement);
}

TEST(SjisCodec, UnmappableCharactersBecomeOneQuestionMarkEach) {
    EXPECT_EQ(Cp932FromUtf8("A€B"), "A?B");
    EXPECT_EQ(Cp932FromUtf8("한글"), "??");
    EXPECT_EQ(Cp932FromUtf8("😀テ"), "?\x83\x65");
    // Broken UTF-8 is no character either.
    EXPECT_EQ(Cp932FromUtf8("\xFF"
                            "A"),
              "?A");
    EXPECT_EQ(Cp932FromUtf8("A\xE3\x83"), "A?");
}

} // namespace
} // namespace korvale
