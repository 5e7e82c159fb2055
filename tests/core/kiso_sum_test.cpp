#include "core/planner/kiso_sum.h"
#include "core/rules/stat_rules.h"
#include "core/text/sjis_codec.h"
#include "test_species.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace {

using korvale::KisoDefeatCount;
using korvale::KisoPointsToMaxLevel;
using korvale::KisoPointsToMaxLevelDoped;
using korvale::KisoTotals;
using korvale::SpeciesRecord;
using korvale::SpeciesTable;
using korvale::SumKisoList;

// The fixture's species, with distinct stats in every column, so that a sum
// from the wrong column or the wrong record shows.
SpeciesTable FixtureTable() {
    SpeciesTable t;
    t.records = {
        NamedSpecies(1, "テスト", 50, 60, 70, 80, 90, 100),
        NamedSpecies(2, "サンプル", 120, 45, 65, 30, 110, 85),
        NamedSpecies(3, "ヒトツメ", 34, 45, 40, 50, 100, 50),
        NamedSpecies(4, "チイサナ", 20, 20, 20, 20, 20, 20),
        NamedSpecies(5, "オオキナ", 255, 10, 10, 5, 10, 10),
    };
    return t;
}

// A defeat row as the list holds it: the record's display name, Shift-JIS bytes.
std::string Row(const SpeciesTable& t, int index) {
    return std::string(t.records[static_cast<std::size_t>(index)].name());
}

TEST(KisoDefeatCount, RoundsUpToTheDefeatThatReachesTheTarget) {
    struct Case {
        int base;
        int plain;
        int doped;
    };
    const Case cases[] = {
        {34, 1853, 1101}, // 63002 / 34 is exact, 37402 / 34 is not
        {45, 1401, 832},   {100, 631, 375},   {255, 248, 147},
        {1, 63002, 37402}, {2, 31501, 18701}, {65535, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(KisoDefeatCount(KisoPointsToMaxLevel, static_cast<std::uint16_t>(c.base)), c.plain);
        EXPECT_EQ(KisoDefeatCount(KisoPointsToMaxLevelDoped, static_cast<std::uint16_t>(c.base)), c.doped);
        // The count reaches the target and one defeat fewer does not.
        EXPECT_GE(static_cast<long long>(c.plain) * c.base, KisoPointsToMaxLevel);
        EXPECT_LT(static_cast<long long>(c.plain - 1) * c.base, KisoPointsToMaxLevel);
    }
}

TEST(KisoDefeatCount, BaseStatZeroHasNoCount) {
    EXPECT_EQ(KisoDefeatCount(KisoPointsToMaxLevel, 0), std::nullopt);
    EXPECT_EQ(KisoDefeatCount(KisoPointsToMaxLevelDoped, 0), std::nullopt);
}

TEST(SumKisoList, RepeatsAddUpAndSpecialTakesSpecialAttack) {
    const SpeciesTable t = FixtureTable();
    EXPECT_EQ(SumKisoList({}, t), KisoTotals{});
    // ヒトツメ three times: SP is three times its SA (100), never its SD (50).
    EXPECT_EQ(SumKisoList({Row(t, 2), Row(t, 2), Row(t, 2)}, t), (KisoTotals{102, 135, 120, 300, 150}));
    EXPECT_EQ(SumKisoList({Row(t, 0), Row(t, 4), Row(t, 0)}, t), (KisoTotals{355, 130, 150, 190, 165}));
}

TEST(SumKisoList, RowsFollowTheirNumberAcrossAReSort) {
    SpeciesTable t = FixtureTable();
    const std::vector<std::string> rows = {Row(t, 1), Row(t, 2), Row(t, 4), Row(t, 2)};
    const KisoTotals before = SumKisoList(rows, t);
    EXPECT_EQ(before, (KisoTotals{120 + 34 + 255 + 34, 45 + 45 + 10 + 45, 65 + 40 + 10 + 40,
                                  110 + 100 + 10 + 100, 30 + 50 + 5 + 50}));
    // Strongest HP first, as a sort order moves whole records.
    std::stable_sort(t.records.begin(), t.records.end(),
                     [](const SpeciesRecord& a, const SpeciesRecord& b) { return a.HP > b.HP; });
    ASSERT_EQ(t.records[0].OldNo, 5);
    EXPECT_EQ(SumKisoList(rows, t), before);
}

TEST(SumKisoList, ARowKeepsItsSpeciesByNumberAndName) {
    SpeciesTable t = FixtureTable();
    t.records[3] = NamedSpecies(3, "ニセモノ", 1, 2, 3, 4, 5, 6);
    // "003 ヒトツメ" is ヒトツメ in any order; a row of the number alone takes
    // the first record of it in the current order.
    const std::vector<std::string> rows = {Row(t, 2)};
    EXPECT_EQ(SumKisoList(rows, t), (KisoTotals{34, 45, 40, 100, 50}));
    EXPECT_EQ(SumKisoList({"3"}, t), (KisoTotals{34, 45, 40, 100, 50}));
    std::swap(t.records[2], t.records[3]);
    EXPECT_EQ(SumKisoList(rows, t), (KisoTotals{34, 45, 40, 100, 50}));
    EXPECT_EQ(SumKisoList({"3"}, t), (KisoTotals{1, 2, 3, 5, 4}));
    // Another species file whose 003 is another species: the row counts nothing.
    t.records.erase(t.records.begin() + 3);
    EXPECT_FALSE(korvale::KisoRowKnown(rows[0], t));
    EXPECT_EQ(SumKisoList(rows, t), KisoTotals{});
}

TEST(SumKisoList, NumberIsReadAsLeadingDecimal) {
    const SpeciesTable t = FixtureTable();
    // Leading zeros and blanks are allowed. Rows naming no record (another
    // name, no number, a number no record has, out of the OldNo range,
    // negative, huge) add nothing.
    const std::vector<std::string> rows = {
        "003 " + korvale::Cp932FromUtf8("違う名前"),
        "003 " + korvale::Cp932FromUtf8("ヒトツメ"),
        "  0005",
        "5",
        "",
        "abc",
        "006 X",
        "259 X",
        "-3 X",
        "99999999999999999999 X",
    };
    EXPECT_EQ(SumKisoList(rows, t),
              (KisoTotals{34 + 255 + 255, 45 + 10 + 10, 40 + 10 + 10, 100 + 10 + 10, 50 + 5 + 5}));
}

TEST(SumKisoList, LongListsDoNotOverflow) {
    SpeciesTable t = FixtureTable();
    t.records[0].HP = 65535;
    // 40000 × 65535 is beyond 32 bits.
    const std::vector<std::string> rows(40000, Row(t, 0));
    EXPECT_EQ(SumKisoList(rows, t).HP, 40000LL * 65535);
}

} // namespace
