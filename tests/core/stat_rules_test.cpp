/*
 * Checks the integer rules for base points, parameters, packed four-digit words and field texts,
 * first against fixed tables and then against formulas worked out again in the test bodies. The
 * tables pin the values on both sides of a step, while the loops cover ranges too large to list.
 * The tests keep no state between them, and the two parameter tables share one row type. A changed
 * rule therefore has to be changed both in its table and in its recomputed form.
 */
#include "core/rules/stat_rules.h"
#include "core/text/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace korvale {
namespace {

// The constants depend on each other: 10 * 2560 = 25600 points from full doping, and 63002 - 25600
// = 37402 points left to the top level. Changing one alone fails here.
TEST(StatRules, ConstantsFitTogether) {
    EXPECT_EQ(KisoLevelMax, 63);
    EXPECT_EQ(KisoPointsPerDoping, 2560);
    EXPECT_EQ(DopingCountMax, 10);
    EXPECT_EQ(FullDopingPoints, 25600);
    EXPECT_EQ(KisoPointsToMaxLevel, 63002);
    EXPECT_EQ(KisoPointsToMaxLevelDoped, 37402);
    // The constants are what the base-level rule says they are.
    EXPECT_EQ(KisoLevel(KisoPointsToMaxLevel), KisoLevelMax);
    // One point less must give the level below, which shows that the constant is the smallest
    // total reaching the top: 63000 has the integer root 250, and (250 + 1) / 4 is 62.
    EXPECT_EQ(KisoLevel(KisoPointsToMaxLevel - 1), KisoLevelMax - 1);
    EXPECT_EQ(KisoLevel(FullDopingPoints), 40);
    EXPECT_EQ(KisoLevel(FullDopingPoints + KisoPointsToMaxLevelDoped), KisoLevelMax);
}

// Level n starts at (4n - 1)^2 + 1 points, so level 2 starts at 7^2 + 1 = 50 and level 63 at 251^2
// + 1 = 63002. Most rows stand just below or on such a step. Negative totals count as level 0, and
// totals beyond 16 bits stay at 63.
TEST(StatRules, KisoLevelTable) {
    const struct {
        std::int32_t points;
        int level;
    } cases[] = {{0, 0},
                 {9, 0},
                 {10, 1},
                 {49, 1},
                 {50, 2},
                 {121, 2},
                 {122, 3},
                 {2560, 12},
                 {25281, 39},
                 {25282, 40},
                 {25600, 40},
                 {37402, 48},
                 {61009, 61},
                 {61010, 62},
                 {63001, 62},
                 {63002, 63},
                 {65025, 63},
                 {65026, 63},
                 {65535, 63},
                 {253440, 63},
                 {std::numeric_limits<std::int32_t>::max(), 63},
                 {-1, 0},
                 {std::numeric_limits<std::int32_t>::min(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KisoLevel(c.points), c.level) << "points " << c.points;
}

TEST(StatRules, KisoLevelMatchesClosedFormEverywhereIn16Bits) {
    // The counter is wider than 16 bits on purpose: a 16-bit one would wrap from 65535 to 0 and
    // the loop would not end.
    for (std::int32_t points = 0; points <= 65535; ++points) {
        int expected = 0;
        if (points > 0) {
            int root = 0;
            // Finds the largest root whose square fits in points - 1, in integers so that no
            // floating-point rounding can move a step. For 122 points the root of 121 is 11 and
            // the level 12 / 4 = 3; for 121 points the root of 120 is 10 and the level 11 / 4 = 2.
            while ((root + 1) * (root + 1) <= points - 1)
                ++root;
            // The cap matters from 65026 points on, where the root is 255 and 256 / 4 would give
            // 64.
            expected = std::min(63, (root + 1) / 4);
        }
        // Stops at the first mismatch, since a wrong rule could otherwise print tens of thousands
        // of failures.
        ASSERT_EQ(KisoLevel(points), expected) << "points " << points;
    }
}

TEST(StatRules, DopingLevels) {
    // Indexed by the doping count, so it needs one entry for each count from 0 to DopingCountMax.
    // Two dopings give 5120 points, root 71, level 72 / 4 = 18.
    const int levels[] = {0, 12, 18, 22, 25, 28, 31, 33, 36, 38, 40};
    for (int count = 0; count <= DopingCountMax; ++count) {
        EXPECT_EQ(DopingKisoPoints(static_cast<std::uint16_t>(count)), count * 2560);
        EXPECT_EQ(KisoLevel(DopingKisoPoints(static_cast<std::uint16_t>(count))), levels[count])
            << "count " << count;
    }
    // The count is not limited to DopingCountMax: 99 * 2560 = 253440. The result needs more than
    // 16 bits, and the level rule does the capping.
    EXPECT_EQ(DopingKisoPoints(99), 253440);
    EXPECT_EQ(DopingKisoPoints(65535), 65535 * 2560);
    EXPECT_EQ(KisoLevel(DopingKisoPoints(65535)), 63);
}

// The four inputs have one type, so a swapped pair still compiles; rows must keep the order base,
// kotai, k, level.
struct FormulaCase {
    std::uint16_t base, kotai, k, level;
    int expected;
};

// The rule is (2 * base + 2 * kotai + k) * level / 100 + level + 10, with the division cut down.
// For 45, 15, 63 at level 50: 183 * 50 / 100 = 91, and 91 + 50 + 10 = 151.
TEST(StatRules, CalcHPParameterTable) {
    const FormulaCase cases[] = {
        {45, 15, 63, 100, 293}, {45, 15, 63, 50, 151}, {45, 15, 0, 100, 230},   {45, 15, 40, 100, 270},
        {45, 0, 0, 5, 19},      {1, 0, 0, 1, 11},      {255, 15, 63, 100, 713}, {255, 15, 63, 999, 7032},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcHPParameter(c.base, c.kotai, c.k, c.level), c.expected)
            << c.base << " " << c.kotai << " " << c.k << " " << c.level;
}

// The same core as the HP rule, but with a flat 5 added at the end. For 49, 15, 63 at level 50:
// 191 * 50 / 100 = 95, plus 5 is 100.
TEST(StatRules, CalcStatParameterTable) {
    const FormulaCase cases[] = {
        {49, 15, 63, 100, 196}, {49, 15, 63, 50, 100}, {49, 15, 0, 100, 133},   {49, 15, 40, 100, 173},
        {49, 0, 0, 5, 9},       {1, 0, 0, 1, 5},       {255, 15, 63, 100, 608},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CalcStatParameter(c.base, c.kotai, c.k, c.level), c.expected)
            << c.base << " " << c.kotai << " " << c.k << " " << c.level;
}

TEST(StatRules, FormulasEqualTheirClosedForms) {
    // Both written forms of the rule must agree over the whole range the
    // entry fields can produce with digits alone.
    for (std::uint32_t b : {0u, 1u, 45u, 255u, 3000u, 65535u})
        for (std::uint32_t kotai : {0u, 7u, 15u, 99u})
            for (std::uint32_t k : {0u, 40u, 63u})
                for (std::uint32_t l : {1u, 50u, 100u, 999u}) {
                    // The largest product here is 131331 * 999, about 131 million, so 32-bit
                    // unsigned arithmetic holds it before it is widened.
                    const std::uint64_t core = (2 * b + 2 * kotai + k) * l / 100;
                    // The expected value is cut to 16 bits because a base of 65535 can give
                    // results far above 65535.
                    EXPECT_EQ(CalcHPParameter(b, kotai, k, l), static_cast<std::uint16_t>(core + l + 10));
                    EXPECT_EQ(CalcStatParameter(b, kotai, k, l), static_cast<std::uint16_t>(core + 5));
                }
}

TEST(StatRules, FormulasDoNotOverflowOnAnySixteenBitInput) {
    // A field left with a minus sign reaches the formulas as a value up to
    // 65535; the sums then pass 2^31. Run under UBSan this catches overflow.
    const std::uint16_t edges[] = {0, 1, 15, 63, 100, 999, 32767, 32768, 65535};
    for (std::uint16_t b : edges)
        for (std::uint16_t kotai : edges)
            for (std::uint16_t k : edges)
                for (std::uint16_t l : edges) {
                    // The ull factors force 64-bit arithmetic. With 65535 everywhere the product
                    // is 327675 * 65535, about 21 thousand million, which would not fit in 32
                    // bits.
                    const std::uint64_t core = (2ull * b + 2ull * kotai + k) * l / 100;
                    ASSERT_EQ(CalcHPParameter(b, kotai, k, l), static_cast<std::uint16_t>(core + l + 10));
                    ASSERT_EQ(CalcStatParameter(b, kotai, k, l), static_cast<std::uint16_t>(core + 5));
                }
}

// HP takes the lowest bit of each input, weighted 8, 4, 2 and 1 for AT, DF, AG and SP. For 99, 98,
// 97, 96 the odd ones are AT and AG, so the result is 8 + 2 = 10. Values above 15 are accepted, as
// only that bit counts.
TEST(StatRules, CalcHPKotaiTable) {
    const struct {
        std::uint16_t at, df, ag, sp;
        int hp;
    } cases[] = {{15, 15, 15, 15, 15}, {10, 10, 10, 10, 0},  {1, 0, 0, 0, 8},
                 {0, 1, 0, 0, 4},      {0, 0, 1, 0, 2},      {0, 0, 0, 1, 1},
                 {3, 10, 10, 10, 8},   {99, 98, 97, 96, 10}, {65535, 65535, 0, 65535, 13}};
    for (const auto& c : cases)
        EXPECT_EQ(CalcHPKotai(c.at, c.df, c.ag, c.sp), c.hp)
            << c.at << " " << c.df << " " << c.ag << " " << c.sp;
}

TEST(StatRules, PackUnpackFormatParse) {
    // Each value takes one hex digit, from the top down in the order AT, DF, AG, SP: 12, 5, 7, 9
    // becomes C, 5, 7, 9.
    EXPECT_EQ(PackKotaiWord(12, 5, 7, 9), 0xC579);
    EXPECT_EQ(FormatKotaiWord(PackKotaiWord(12, 5, 7, 9)), "C579");
    EXPECT_EQ(FormatKotaiWord(PackKotaiWord(15, 15, 15, 15)), "FFFF");
    EXPECT_EQ(FormatKotaiWord(PackKotaiWord(0, 0, 0, 0)), "0000");
    EXPECT_EQ(FormatKotaiWord(0x00A0), "00A0");
    EXPECT_EQ(UnpackKotaiWord(ParseKotaiWord("C579")), (KotaiValues{12, 5, 7, 9}));

    // Every word survives text and unpacking, and the HP value follows the word's bits.
    for (std::uint32_t w = 0; w <= 0xFFFF; ++w) {
        // The loop counter is wider than the word so that it can pass 0xFFFF and end.
        const auto word = static_cast<KotaiWord>(w);
        const KotaiValues v = UnpackKotaiWord(word);
        ASSERT_EQ(PackKotaiWord(v.AT, v.DF, v.AG, v.SP), word);
        ASSERT_EQ(ParseKotaiWord(FormatKotaiWord(word)), word);
        // The lowest bit of each hex digit is picked straight from the word. For 0xC579 the digit
        // C is even and 5, 7 and 9 are odd, giving 4 + 2 + 1 = 7.
        ASSERT_EQ(CalcHPKotai(v.AT, v.DF, v.AG, v.SP),
                  ((w >> 12 & 1) << 3) | ((w >> 8 & 1) << 2) | ((w >> 4 & 1) << 1) | (w & 1));
    }
}

// Leading spaces, a sign and a 0x prefix are accepted, and reading stops at the first character
// that is no hex digit. Of longer input the low 16 bits stay, so 12345 gives 0x2345 and -1 gives
// 0xFFFF. Text without a leading digit gives 0.
TEST(StatRules, ParseKotaiWordReadsLikeHexScan) {
    const struct {
        const char* text;
        KotaiWord word;
    } cases[] = {
        {"c579", 0xC579}, {"  C579", 0xC579}, {"C579 tail", 0xC579}, {"0xC579", 0xC579}, {"12345", 0x2345},
        {"", 0},          {"zz", 0},          {"-1", 0xFFFF},        {"+A", 0xA},        {"1G", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ParseKotaiWord(c.text), c.word) << '"' << c.text << '"';
}

TEST(StatRules, ShinyTable) {
    const int hpValues[] = {0, 8, 0, 8, 0, 8, 0, 8};
    const int atValues[] = {2, 3, 6, 7, 10, 11, 14, 15};
    // Both expectation arrays are indexed by the word table's size, so they have to grow with it.
    // DF, AG and SP are 10 and even, which leaves HP at 8 for an odd AT and 0 for an even one.
    for (std::size_t i = 0; i < ShinyKotaiWords.size(); ++i) {
        const KotaiValues v = UnpackKotaiWord(ShinyKotaiWords[i]);
        EXPECT_EQ(v, (KotaiValues{static_cast<std::uint16_t>(atValues[i]), 10, 10, 10})) << i;
        EXPECT_EQ(CalcHPKotai(v.AT, v.DF, v.AG, v.SP), hpValues[i]) << i;
    }
}

// The conversion that turns a field's text into the 16-bit value the formulas get.
TEST(NumberText, ConvertFieldNumberIsAtoiModulo65536) {
    // Leading blanks and one sign are read, then digits up to the first other character. 70000 -
    // 65536 = 4464, and -100 becomes 65536 - 100 = 65436.
    const struct {
        const char* text;
        std::uint16_t value;
    } cases[] = {{"", 0},          {"abc", 0},   {"100", 100},    {"007", 7},      {"  42", 42},
                 {"\t42", 42},     {"+42", 42},  {"-1", 65535},   {"-100", 65436}, {"12ab", 12},
                 {"65535", 65535}, {"65536", 0}, {"70000", 4464}, {"-", 0},        {"- 5", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ConvertFieldNumber(c.text), c.value) << '"' << c.text << '"';
    // A run of digits far beyond 32 bits still gives its value modulo 65536.
    // 10^20 = 2^20 * 5^20, so it is 0 modulo 65536; 10^20 - 1 is 65535.
    EXPECT_EQ(ConvertFieldNumber("100000000000000000000"), 0);
    EXPECT_EQ(ConvertFieldNumber("99999999999999999999"), 65535);
}

// The size counts a terminator, so at most size - 1 bytes are kept: size 4 cuts 1000 to 100. Sizes
// 1 and 0 both leave nothing, so the subtraction must not wrap for 0.
TEST(NumberText, ReadFieldBytesKeepsBufferSizeMinusOne) {
    EXPECT_EQ(ReadFieldBytes("1000", 4), "100");
    EXPECT_EQ(ReadFieldBytes("12", 4), "12");
    EXPECT_EQ(ReadFieldBytes("", 4), "");
    EXPECT_EQ(ReadFieldBytes("123456", 6), "12345");
    EXPECT_EQ(ReadFieldBytes("12", 1), "");
    EXPECT_EQ(ReadFieldBytes("12", 0), "");
}

// Stricter than ConvertFieldNumber: signs, blanks and trailing letters fail, while leading zeros
// pass. An empty text counts as 0, so it passes for a minimum of 0 and fails for 1. The value must
// not wrap before the comparison, as 65536 would become 0 and pass.
TEST(NumberText, IsNumberInRange) {
    const struct {
        const char* text;
        int min, max;
        bool ok;
    } cases[] = {{"1", 1, 100, true},        {"100", 1, 100, true},
                 {"0", 1, 100, false},       {"101", 1, 100, false},
                 {"007", 1, 100, true},      {"00015", 0, 65535, true},
                 {"65535", 0, 65535, true},  {"65536", 0, 65535, false},
                 {"", 0, 15, true},          {"", 1, 100, false},
                 {"-1", 0, 15, false},       {"+1", 0, 15, false},
                 {" 1", 0, 15, false},       {"1a", 0, 15, false},
                 {"\x82\x4F", 0, 15, false}, {"99999999999999999999999", 0, 65535, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsNumberInRange(c.text, c.min, c.max), c.ok) << '"' << c.text << '"';
}

} // namespace
} // namespace korvale
