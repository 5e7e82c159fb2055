#include "core/search/individual_search.h"
#include "core/search/observation.h"
#include "test_species.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace korvale;

namespace {

const SpeciesRecord BigHP = Species(255, 10, 10, 5, 10, 10);

// The parameters a word gives, through the rules' own formulas.
ObservedParameters ParametersOf(const SpeciesRecord& s, KotaiWord w, std::uint16_t level, KisoLevels k = {}) {
    const KotaiValues v = UnpackKotaiWord(w);
    const std::uint16_t hp = CalcHPKotai(v.AT, v.DF, v.AG, v.SP);
    return {CalcHPParameter(s.HP, hp, k.HP, level),     CalcStatParameter(s.AT, v.AT, k.AT, level),
            CalcStatParameter(s.DF, v.DF, k.DF, level), CalcStatParameter(s.SA, v.SP, k.SP, level),
            CalcStatParameter(s.SD, v.SP, k.SP, level), CalcStatParameter(s.AG, v.AG, k.AG, level)};
}

struct Event {
    char kind; // 'M' maximum, 'S' pass started, 'F' word found, 'P' progress position
    int value;
    friend bool operator==(const Event&, const Event&) = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << e.kind << e.value;
}

struct Recorder : SearchProgress {
    std::vector<Event> events;
    void SetMaximum(int m) override { events.push_back({'M', m}); }
    void PassStarted() override { events.push_back({'S', 0}); }
    void WordFound(KotaiWord w) override { events.push_back({'F', w}); }
    void ProgressAt(int p) override { events.push_back({'P', p}); }

    std::vector<int> all(char kind) const {
        std::vector<int> out;
        for (const Event& e : events)
            if (e.kind == kind)
                out.push_back(e.value);
        return out;
    }
};

// The check over all words done the plain way: each word in turn, the match
// reported, then the progress point when w is a multiple of 255.
std::vector<Event> PlainCheckTrace(const SpeciesRecord& s, std::uint16_t level, const ObservedParameters& o) {
    const StatConstants c = PrepareStatConstants(s, level, {});
    std::vector<Event> trace{{'M', 65535}};
    for (int w = 0; w <= 0xFFFF; ++w) {
        if (KotaiWordMatches(static_cast<KotaiWord>(w), c, o))
            trace.push_back({'F', w});
        if (w % 255 == 0)
            trace.push_back({'P', w});
    }
    return trace;
}

std::vector<KotaiWord> AllWords() {
    std::vector<KotaiWord> words(0x10000);
    for (int w = 0; w <= 0xFFFF; ++w)
        words[static_cast<std::size_t>(w)] = static_cast<KotaiWord>(w);
    return words;
}

} // namespace

TEST(KotaiWordMatches, AgreesWithTheStatFormulas) {
    // Each word matches the parameters it gives, and a parameter off by one
    // in any single stat breaks the match.
    const struct {
        SpeciesRecord species;
        std::uint16_t level;
        KisoLevels kiso;
    } cases[] = {
        {Distinct, 100, {}},
        {Distinct, 50, {40, 12, 18, 22, 25}},
        {BigHP, 100, {63, 63, 63, 63, 63}},
        {AllTwenty, 7, {0, 0, 0, 40, 0}},
        {Species(65535, 65535, 65535, 65535, 65535, 65535), 999, {}},
    };
    for (const auto& c : cases) {
        const StatConstants constants = PrepareStatConstants(c.species, c.level, c.kiso);
        for (KotaiWord w : {0x0000, 0xFFFF, 0xC579, 0x00A0, 0x1234, 0xEDCB}) {
            const ObservedParameters o = ParametersOf(c.species, w, c.level, c.kiso);
            EXPECT_TRUE(KotaiWordMatches(w, constants, o)) << std::hex << w << " level " << c.level;
            std::uint16_t ObservedParameters::*stats[] = {&ObservedParameters::HP, &ObservedParameters::AT,
                                                          &ObservedParameters::DF, &ObservedParameters::SA,
                                                          &ObservedParameters::SD, &ObservedParameters::AG};
            for (auto stat : stats) {
                ObservedParameters off = o;
                ++(off.*stat);
                EXPECT_FALSE(KotaiWordMatches(w, constants, off)) << std::hex << w;
            }
        }
    }
}

TEST(ParameterCheck, ReportsExactlyWhatThePlainWordByWordCheckReports) {
    // Matches and progress points, interleaved in the same order, for
    // observations with one, a few, all and no matching words.
    const struct {
        SpeciesRecord species;
        std::uint16_t level;
        ObservedParameters observed;
    } cases[] = {
        {Distinct, 100, ParametersOf(Distinct, 0xC579, 100)},
        {Distinct, 5, ParametersOf(Distinct, 0x00A0, 5)},
        {Distinct, 30, ParametersOf(Distinct, 0x7777, 30)},
        {AllTwenty, 1, {11, 5, 5, 5, 5, 5}},
        {BigHP, 13, ParametersOf(BigHP, 0xFFFF, 13)},
        {Distinct, 100, {999, 999, 999, 999, 999, 999}},
    };
    for (const auto& c : cases) {
        Recorder r;
        const std::vector<KotaiWord> found = ParameterCheck(c.species, c.level, c.observed, false, r);
        const std::vector<Event> plain = PlainCheckTrace(c.species, c.level, c.observed);
        ASSERT_EQ(r.events, plain) << "level " << c.level;
        std::vector<int> foundInts(found.begin(), found.end());
        EXPECT_EQ(foundInts, r.all('F'));

        // A caller that wants only the result gets the same words and no call per match.
        struct ResultOnly : Recorder {
            bool wantsEachWord() const override { return false; }
        } quiet;
        EXPECT_EQ(ParameterCheck(c.species, c.level, c.observed, false, quiet), found);
        EXPECT_TRUE(quiet.all('F').empty());
        EXPECT_EQ(quiet.all('P'), r.all('P'));
    }
}

TEST(ParameterCheck, LevelHundredGivesOneWord) {
    Recorder r;
    const auto found = ParameterCheck(Distinct, 100, ParametersOf(Distinct, 0xFFFF, 100), false, r);
    EXPECT_EQ(found, std::vector<KotaiWord>{0xFFFF});
    EXPECT_EQ(FormatKotaiWord(found.front()), "FFFF");
}

TEST(ParameterCheck, LevelOneWithSmallBaseStatsListsEveryWordInOrder) {
    Recorder r;
    const auto found = ParameterCheck(AllTwenty, 1, {11, 5, 5, 5, 5, 5}, false, r);
    EXPECT_EQ(found, AllWords());
    EXPECT_EQ(r.events.front(), (Event{'M', 65535}));
    const std::vector<int> points = r.all('P');
    ASSERT_EQ(points.size(), 258u);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(points[i], static_cast<int>(i) * 255);
    EXPECT_EQ(r.events.back(), (Event{'P', 65535}));
}

TEST(ParameterCheck, NoWordGivesNineHundredNinetyNine) {
    Recorder r;
    EXPECT_TRUE(ParameterCheck(BigHP, 100, {999, 999, 999, 999, 999, 999}, false, r).empty());
    EXPECT_TRUE(r.all('F').empty());
    EXPECT_EQ(r.all('P').size(), 258u);
    EXPECT_EQ(r.events.back(), (Event{'P', 65535}));
}

TEST(ParameterCheck, ShinyOnlyTriesTheEightWordsInTableOrder) {
    {
        // At level 1 every shiny word fits: all eight, in table order, each
        // followed by its index.
        Recorder r;
        const auto found = ParameterCheck(AllTwenty, 1, {11, 5, 5, 5, 5, 5}, true, r);
        EXPECT_EQ(found, std::vector<KotaiWord>(ShinyKotaiWords.begin(), ShinyKotaiWords.end()));
        std::vector<Event> expected{{'M', 7}};
        for (int i = 0; i < 8; ++i) {
            expected.push_back({'F', ShinyKotaiWords[static_cast<std::size_t>(i)]});
            expected.push_back({'P', i});
        }
        EXPECT_EQ(r.events, expected);
    }
    {
        // A shiny observation at level 100 keeps only its own word.
        Recorder r;
        const auto found = ParameterCheck(Distinct, 100, ParametersOf(Distinct, 0x7AAA, 100), true, r);
        EXPECT_EQ(found, std::vector<KotaiWord>{0x7AAA});
        EXPECT_EQ(r.all('P'), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
    {
        // A word outside the table is not found, even though it fits.
        Recorder r;
        EXPECT_TRUE(ParameterCheck(Distinct, 100, ParametersOf(Distinct, 0xC579, 100), true, r).empty());
        EXPECT_EQ(r.events.back(), (Event{'P', 7}));
    }
}

TEST(ProgramCheck, OneObservationWithoutDopingEqualsTheParameterCheck) {
    for (std::uint16_t level : {1, 5, 37, 100}) {
        const ObservedParameters o = ParametersOf(Distinct, 0x3A5C, level);
        Recorder single, program;
        const auto expected = ParameterCheck(Distinct, level, o, false, single);
        Observation entry{level, o, {}, {}};
        EXPECT_EQ(ProgramCheck(Distinct, {entry}, program), expected) << level;
        std::vector<Event> trace{{'M', 1}, {'S', 0}};
        for (KotaiWord w : expected)
            trace.push_back({'F', w});
        trace.push_back({'P', 1});
        EXPECT_EQ(program.events, trace) << level;
    }
}

TEST(ProgramCheck, NarrowsPassByPass) {
    // Level 5 admits many words; the consistent level-100 observation keeps one.
    const Observation low{5, ParametersOf(Distinct, 0x00A0, 5), {}, {}};
    const Observation high{100, ParametersOf(Distinct, 0x00A0, 100), {}, {}};
    Recorder r;
    const auto found = ProgramCheck(Distinct, {low, high}, r);
    ASSERT_EQ(found, std::vector<KotaiWord>{0x00A0});
    EXPECT_EQ(FormatKotaiWord(found.front()), "00A0");

    Recorder first;
    const auto afterFirst = ParameterCheck(Distinct, 5, low.observed, false, first);
    EXPECT_GT(afterFirst.size(), 1u);
    std::vector<Event> trace{{'M', 2}, {'S', 0}};
    for (KotaiWord w : afterFirst)
        trace.push_back({'F', w});
    trace.insert(trace.end(), {{'P', 1}, {'S', 0}, {'F', 0x00A0}, {'P', 2}});
    EXPECT_EQ(r.events, trace);
}

TEST(ProgramCheck, ContradictingObservationsEmptyTheListAndStillRunEveryPass) {
    const Observation a{100, ParametersOf(Distinct, 0xFFFF, 100), {}, {}};
    const Observation b{100, ParametersOf(Distinct, 0x0000, 100), {}, {}};
    Recorder r;
    EXPECT_TRUE(ProgramCheck(Distinct, {a, b, a}, r).empty());
    const std::vector<Event> trace{{'M', 3}, {'S', 0}, {'F', 0xFFFF}, {'P', 1},
                                   {'S', 0}, {'P', 2}, {'S', 0},      {'P', 3}};
    EXPECT_EQ(r.events, trace);
}

TEST(ProgramCheck, DopingCountsBecomeBaseLevels) {
    // Ten HP doses are base level 40: with HP base stat 255 at level 100 the
    // HP parameter is 660 plus twice the HP individual value.
    const struct {
        KotaiWord word;
        std::uint16_t observedHP;
        std::vector<KotaiWord> expected;
    } hpCases[] = {
        {0xFFFF, 690, {0xFFFF}},
        {0x3579, 690, {0x3579}}, // all four values odd: HP individual value 15
        {0x2579, 690, {}},       // AT even: HP individual value 7 gives 674
        {0x2579, 674, {0x2579}},
    };
    for (const auto& c : hpCases) {
        ObservedParameters o = ParametersOf(BigHP, c.word, 100);
        o.HP = c.observedHP;
        Recorder r;
        EXPECT_EQ(ProgramCheck(BigHP, {{100, o, {10, 0, 0, 0, 0}, {}}}, r), c.expected) << std::hex << c.word;
    }

    // SP doses raise SA and SD only.
    const KotaiWord w = 0xC579;
    const KisoLevels spOnly{0, 0, 0, 40, 0};
    Recorder r1, r2;
    EXPECT_EQ(
        ProgramCheck(Distinct, {{100, ParametersOf(Distinct, w, 100, spOnly), {0, 0, 0, 10, 0}, {}}}, r1),
        std::vector<KotaiWord>{w});
    EXPECT_TRUE(
        ProgramCheck(Distinct,
                     {{100, ParametersOf(Distinct, w, 100, {40, 40, 40, 40, 40}), {0, 0, 0, 10, 0}, {}}}, r2)
            .empty());

    // Each count gives its own base level on its own stat.
    const std::uint16_t levels[] = {0, 12, 18, 22, 25, 28, 31, 33, 36, 38, 40};
    for (std::uint16_t d = 0; d <= 10; ++d) {
        const KisoLevels k{levels[d], levels[(d + 1) % 11], levels[(d + 2) % 11], levels[(d + 3) % 11],
                           levels[(d + 4) % 11]};
        const DopingCounts doping{
            d, static_cast<std::uint16_t>((d + 1) % 11), static_cast<std::uint16_t>((d + 2) % 11),
            static_cast<std::uint16_t>((d + 3) % 11), static_cast<std::uint16_t>((d + 4) % 11)};
        Recorder r;
        EXPECT_EQ(ProgramCheck(Distinct, {{100, ParametersOf(Distinct, w, 100, k), doping, {}}}, r),
                  std::vector<KotaiWord>{w})
            << d;
    }
}

TEST(ObservationRow, FormatsFortyTwoCharactersAndReadsBack) {
    const struct {
        Observation entry;
        const char* row;
    } cases[] = {
        {{5, {22, 11, 10, 12, 11, 11}, {0, 0, 0, 0, 0}, {}}, "  5  22  11  10  12  11  11  0  0  0  0  0"},
        {{100, {341, 218, 200, 198, 198, 246}, {10, 0, 0, 10, 3}, {}},
         "100 341 218 200 198 198 246 10  0  0 10  3"},
        {{1, {1, 1, 1, 1, 1, 1}, {10, 10, 10, 10, 10}, {}}, "  1   1   1   1   1   1   1 10 10 10 10 10"},
        {{100, {999, 999, 999, 999, 999, 999}, {0, 0, 0, 0, 0}, {}},
         "100 999 999 999 999 999 999  0  0  0  0  0"},
    };
    for (const auto& c : cases) {
        const std::string row = FormatObservationRow(c.entry);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(row.size(), 42u);
        EXPECT_EQ(ParseObservationRow(row), c.entry) << row;
    }
}

TEST(ObservationRow, BasePointsGainedFollowOnlyWhenThereAreAny) {
    Observation entry{13, {40, 17, 18, 27, 25, 26}, {0, 0, 0, 1, 0}, {}};
    const std::string plain = FormatObservationRow(entry);
    EXPECT_EQ(plain, " 13  40  17  18  27  25  26  0  0  0  1  0");
    entry.gained = {53, 35, 45, 78, 65535};
    const std::string row = FormatObservationRow(entry);
    EXPECT_EQ(row, plain + "    53    35    45    78 65535");
    EXPECT_EQ(ParseObservationRow(row), entry);
    // A row without them reads as none gained, whatever followed it before.
    EXPECT_EQ(ParseObservationRow(plain).gained, GainedKiso{});
    EXPECT_EQ(ParseObservationRow(plain + "    53").gained, (GainedKiso{53, 0, 0, 0, 0}));
}

TEST(ProgramCheck, CountsTheBasePointsGainedBeforeAnObservation) {
    const KotaiWord word = 0xB5C6;
    const GainedKiso gained{60, 9, 30, 45, 128};
    const KisoLevels later = DopingKisoLevels({0, 0, 0, 1, 0}, gained);
    // Doses and base points add up before the base level is taken.
    EXPECT_EQ(later.SP, KisoLevel(2560 + 45));
    EXPECT_EQ(later.AG, KisoLevel(128));
    EXPECT_EQ(DopingKisoLevels({10, 0, 0, 0, 0}, {65535, 0, 0, 0, 0}).HP, KisoLevelMax);
    const Observation first{12, ParametersOf(Distinct, word, 12), {}, {}};
    const Observation second{40, ParametersOf(Distinct, word, 40, later), {0, 0, 0, 1, 0}, gained};
    Recorder r;
    const std::vector<KotaiWord> found = ProgramCheck(Distinct, {first, second}, r);
    EXPECT_NE(std::find(found.begin(), found.end(), word), found.end());
    for (KotaiWord w : found)
        EXPECT_EQ(ParametersOf(Distinct, w, 40, later), second.observed) << FormatKotaiWord(w);
}

TEST(ObservationRow, RowsThatDoNotReadBackCompletely) {
    const auto entry = [](std::uint16_t level, ObservedParameters o, DopingCounts d) {
        return Observation{level, o, d, {}};
    };
    // A value too wide for its field spills into the next ones, as the
    // scanning format reads it; fields that cannot be read are 0.
    const Observation wide{65535, {999, 999, 999, 999, 999, 999}, {0, 0, 0, 0, 0}, {}};
    EXPECT_EQ(FormatObservationRow(wide).size(), 44u);
    EXPECT_EQ(ParseObservationRow(FormatObservationRow(wide)),
              entry(655, {35, 999, 999, 999, 999, 999}, {99, 9, 0, 0, 0}));
    EXPECT_EQ(ParseObservationRow(""), Observation{});
    EXPECT_EQ(ParseObservationRow("   "), Observation{});
    EXPECT_EQ(ParseObservationRow("abc"), Observation{});
    EXPECT_EQ(ParseObservationRow("100 341"), entry(100, {341, 0, 0, 0, 0, 0}, {}));
    EXPECT_EQ(ParseObservationRow("100 x41 218"), entry(100, {}, {}));
    EXPECT_EQ(ParseObservationRow("100 -41 218"), entry(100, {}, {}));
    // Only the given text is read, never what lies behind it.
    const std::string buffer = "100 341 218 200 198 198 246 10  0  0 10  3";
    EXPECT_EQ(ParseObservationRow(std::string_view(buffer).substr(0, 6)),
              entry(100, {34, 0, 0, 0, 0, 0}, {}));
    EXPECT_EQ(ParseObservationRow(std::string_view(buffer).substr(0, 41)),
              entry(100, {341, 218, 200, 198, 198, 246}, {10, 0, 0, 10, 0}));
}

TEST(ObservationRow, TheLatestObservationIsTheOneAtTheHighestLevel) {
    const Observation lv22{22, {57, 25, 27, 49, 47, 38}, {0, 0, 0, 10, 0}, {}};
    const Observation lv10{10, {31, 14, 15, 21, 20, 20}, {}, {}};
    const Observation lv22again{22, {57, 25, 27, 49, 47, 38}, {0, 0, 0, 10, 1}, {}};
    EXPECT_EQ(LatestObservation({}), nullptr);
    // A row added again after a mistyped one was deleted ends the list, but not the creature's story.
    const std::vector<Observation> deletedAndAddedAgain = {lv22, lv10};
    EXPECT_EQ(LatestObservation(deletedAndAddedAgain), &deletedAndAddedAgain[0]);
    // Of two at the same level the later row holds the doping given since.
    const std::vector<Observation> sameLevel = {lv22, lv10, lv22again};
    EXPECT_EQ(LatestObservation(sameLevel), &sameLevel[2]);
}
