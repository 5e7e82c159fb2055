#include "core/calc/calc_parameters.h"
#include "core/rules/stat_rules.h"
#include "core/text/sjis_codec.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using korvale::CalcInputTexts;
using korvale::CalcOutputTexts;
using korvale::CalcParameterTexts;

korvale::SpeciesRecord TestSpecies() {
    korvale::SpeciesRecord r;
    r.OldNo = 1;
    r.NewNo = 1;
    r.HP = 50;
    r.AT = 60;
    r.DF = 70;
    r.AG = 80;
    r.SA = 90;
    r.SD = 100;
    return r;
}

CalcInputTexts Inputs(const std::string& level, const std::string& kotai, const std::string& kiso) {
    return {level, kotai, kotai, kotai, kotai, kiso, kiso, kiso, kiso, kiso};
}

// HP individual value, five base levels, then HP AT DF SA SD AG.
using Labels = std::array<std::string, 12>;
Labels AsArray(const CalcOutputTexts& o) {
    return {o.hpKotai,     o.hpKisoLevel, o.atKisoLevel, o.dfKisoLevel, o.spKisoLevel, o.agKisoLevel,
            o.hpParameter, o.atParameter, o.dfParameter, o.saParameter, o.sdParameter, o.agParameter};
}

TEST(CalcParameterTexts, WorkedPagesForOneSpecies) {
    const korvale::SpeciesRecord species = TestSpecies();
    struct Case {
        const char* what;
        CalcInputTexts input;
        Labels expected;
    };
    const Case cases[] = {
        {"level 100, best values",
         Inputs("100", "15", "65535"),
         {"15", "63", "63", "63", "63", "63", "303", "218", "238", "278", "298", "258"}},
        {"level 100, nothing",
         Inputs("100", "0", "0"),
         {"0", "0", "0", "0", "0", "0", "210", "125", "145", "185", "205", "165"}},
        {"level 100, full doping",
         Inputs("100", "15", "25600"),
         {"15", "40", "40", "40", "40", "40", "280", "195", "215", "255", "275", "235"}},
        {"level 50, mixed individual values",
         {"50", "12", "5", "9", "7", "65535", "65535", "65535", "65535", "65535"},
         {"7", "63", "63", "63", "63", "63", "148", "108", "111", "135", "145", "123"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsArray(CalcParameterTexts(c.input, &species)), c.expected) << c.what;
}

TEST(CalcParameterTexts, WithoutSpeciesOnlyDerivedValuesFollowTheFields) {
    EXPECT_EQ(AsArray(CalcParameterTexts(Inputs("100", "15", "65535"), nullptr)),
              (Labels{"15", "63", "63", "63", "63", "63", "0", "0", "0", "0", "0", "0"}));
    // Each base-point field drives its own base level, and the HP individual
    // value takes the low bits of AT, DF, AG, SP (fields are AT, DF, SP, AG).
    const CalcInputTexts mixed{"100", "1", "0", "1", "2", "0", "10", "50", "2560", "25600"};
    EXPECT_EQ(AsArray(CalcParameterTexts(mixed, nullptr)),
              (Labels{"9", "0", "1", "2", "12", "40", "0", "0", "0", "0", "0", "0"}));
}

TEST(CalcParameterTexts, ConvertsFieldsModulo65536) {
    const korvale::SpeciesRecord species = TestSpecies();
    // A base-point field left at 99999 after a failed check counts as 34463.
    CalcInputTexts input = Inputs("100", "15", "65535");
    input.atKiso = "99999";
    CalcOutputTexts out = CalcParameterTexts(input, &species);
    EXPECT_EQ(out.atKisoLevel, "46");
    EXPECT_EQ(out.atParameter, "201");

    // A minus sign wraps round: -1 is 65535 (base level 63, odd), -2 is 65534 (even).
    out = CalcParameterTexts(Inputs("100", "-1", "-1"), &species);
    EXPECT_EQ(out.hpKotai, "15");
    EXPECT_EQ(out.hpKisoLevel, "63");
    out = CalcParameterTexts(Inputs("100", "-2", "-2"), &species);
    EXPECT_EQ(out.hpKotai, "0");
    EXPECT_EQ(out.spKisoLevel, "63");

    // A level of -1 reaches the formulas as 65535 without overflowing them.
    out = CalcParameterTexts(Inputs("-1", "15", "65535"), &species);
    EXPECT_EQ(out.hpParameter, std::to_string(korvale::CalcHPParameter(50, 15, 63, 65535)));
    EXPECT_EQ(out.sdParameter, std::to_string(korvale::CalcStatParameter(100, 15, 63, 65535)));
}

TEST(CalcParameterTexts, ReadsEachFieldUpToItsByteLimit) {
    const korvale::SpeciesRecord species = TestSpecies();
    struct Case {
        const char* what;
        CalcInputTexts input;
        Labels expected;
    };
    const std::string fullWidthOne = korvale::Cp932FromUtf8("１");
    ASSERT_EQ(fullWidthOne.size(), 2u);
    const Case cases[] = {
        {"empty fields are 0",
         Inputs("", "", ""),
         {"0", "0", "0", "0", "0", "0", "10", "5", "5", "5", "5", "5"}},
        {"over-long texts are cut: 1000 -> 100, 155 -> 15, 655359 -> 65535",
         Inputs("1000", "155", "655359"),
         {"15", "63", "63", "63", "63", "63", "303", "218", "238", "278", "298", "258"}},
        {"leading blanks and trailing junk",
         Inputs(" 50", "1x", "9 9"),
         {"15", "0", "0", "0", "0", "0", "125", "66", "76", "96", "106", "86"}},
        // A full-width digit is two bytes and no digit: as an individual value
        // it fills the field's two bytes and reads as 0; after "5" in the level
        // it is cut and ignored.
        {"full-width digits",
         Inputs("5" + fullWidthOne, fullWidthOne + "5", "10" + fullWidthOne),
         {"0", "1", "1", "1", "1", "1", "20", "11", "12", "14", "15", "13"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsArray(CalcParameterTexts(c.input, &species)), c.expected) << c.what;
}

} // namespace
