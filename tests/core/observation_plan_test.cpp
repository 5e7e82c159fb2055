/*
 * Checks the forecast of what a later look at the six parameters can tell about a set of candidate
 * words: how many readings are possible at each level, how many words each leaves, and from which
 * level one look or a run of looks settles the matter. PlanNextObservation gives the forecast,
 * ReadingsAt the words behind one level, and the text functions turn both into Japanese sentences.
 * One worked example and a pair of words have their numbers written out. The other plans are
 * compared with slow references that decode each candidate through DecodeCandidate, over random
 * candidate sets and species with extreme stats.
 */
#include "core/search/observation_plan.h"
#include "core/search/observation_plan_text.h"

#include "core/search/candidate_rows.h"
#include "core/search/split_level.h"
#include "test_species.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <random>
#include <vector>

using namespace korvale;

namespace {

// ParameterCheck needs an object to report its progress to; the tests have nothing to show, so the
// reports are dropped.
struct NoProgress : SearchProgress {
    void SetMaximum(int) override {}
    void WordFound(KotaiWord) override {}
    void ProgressAt(int) override {}
};

// The species 012 データ of the shipped data file, caught at Lv 12 with
// ＨＰ 37, こうげき 16, ぼうぎょ 17, とくこう 25, とくぼう 23, すばやさ 24.
const SpeciesRecord Data012 = Species(53, 35, 45, 69, 78, 72);

// The six numbers go in as ＨＰ, こうげき, ぼうぎょ, とくこう, とくぼう, すばやさ. The means expected of the worked
// example rest on this giving 40 words: 3.6 left at Lv 13 is 144 / 40.
std::vector<KotaiWord> WorkedExampleCandidates() {
    NoProgress quiet;
    return ParameterCheck(Data012, 12, {37, 16, 17, 25, 23, 24}, false, quiet);
}

// Levels follow each other without gaps, so the distance from the first one is the index. The plan
// must hold at least one level, since front() is undefined on an empty vector. A level below the
// first gives a negative distance, which becomes a huge index and makes at() throw.
const LevelOutlook& At(const ObservationPlan& plan, std::uint16_t level) {
    return plan.levels.at(static_cast<std::size_t>(level - plan.levels.front().level));
}

// The plain way: each candidate's six parameters, the equal ones counted together.
struct Reference {
    std::uint32_t readings = 0, worst = 0;
    std::uint64_t squares = 0;
};
// Sorting brings equal parameter sets together, and each run of n equal sets is one reading that
// leaves n words. The sum of squares serves the mean: with all N candidates equally likely, that
// reading turns up n times in N and leaves n, so the mean is the sum of n * n over N. Three words
// shown as a pair and a single give (4 + 1) / 3, about 1.7.
Reference BruteForce(const SpeciesRecord& s, const std::vector<KotaiWord>& words, std::uint16_t level,
                     const KisoLevels& kiso) {
    std::vector<std::array<std::uint16_t, 6>> shown;
    for (KotaiWord w : words) {
        const ObservedParameters p = DecodeCandidate(w, s, level, kiso).parameters;
        shown.push_back({p.HP, p.AT, p.DF, p.SA, p.SD, p.AG});
    }
    std::sort(shown.begin(), shown.end());
    Reference r;
    for (std::size_t i = 0; i < shown.size();) {
        std::size_t j = i;
        while (j < shown.size() && shown[j] == shown[i])
            ++j;
        const auto n = static_cast<std::uint32_t>(j - i);
        ++r.readings;
        r.worst = std::max(r.worst, n);
        // Widened before multiplying: if all 65536 words gave one reading, n * n would be 2^32 and
        // wrap to 0 in 32 bits.
        r.squares += std::uint64_t{n} * n;
        i = j;
    }
    return r;
}

// Each word a candidate with probability `share`, in shuffled order: the plan
// takes candidates in any order.
std::vector<KotaiWord> RandomCandidates(std::mt19937& random, double share) {
    std::vector<KotaiWord> words;
    std::bernoulli_distribution take(share);
    // The counter is wider than a word on purpose; a 16-bit one would wrap to 0 before reaching
    // 65536 and the loop would not end.
    for (unsigned w = 0; w < 65536; ++w)
        if (take(random))
            words.push_back(static_cast<KotaiWord>(w));
    std::shuffle(words.begin(), words.end(), random);
    return words;
}

// Every reading, in the order of its parameters (ＨＰ first), holds exactly
// the words that give it, in increasing order.
bool ReadingsAreTheGroupsOfEqualParameters(const SpeciesRecord& s, std::vector<KotaiWord> words,
                                           std::uint16_t level, const KisoLevels& kiso) {
    // The map orders its keys parameter by parameter, ＨＰ first, which is the order demanded of
    // ReadingsAt, so both can be walked in step. The words are sorted before they are handed out,
    // which leaves each group in increasing order; they are a copy, so the caller's shuffled list
    // stays as it was.
    std::map<std::array<std::uint16_t, 6>, std::vector<KotaiWord>> groups;
    std::sort(words.begin(), words.end());
    for (KotaiWord w : words) {
        const ObservedParameters p = DecodeCandidate(w, s, level, kiso).parameters;
        groups[{p.HP, p.AT, p.DF, p.SA, p.SD, p.AG}].push_back(w);
    }
    const std::vector<Reading> readings = ReadingsAt(s, words, level, kiso);
    // Equal sizes are required first because the loop below indexes readings by the map's
    // position.
    if (readings.size() != groups.size())
        return false;
    std::size_t i = 0;
    for (const auto& [shown, group] : groups) {
        const ObservedParameters& p = readings[i].parameters;
        if (std::array<std::uint16_t, 6>{p.HP, p.AT, p.DF, p.SA, p.SD, p.AG} != shown ||
            readings[i].words != group)
            return false;
        ++i;
    }
    return true;
}

TEST(ObservationPlan, TwoWordsApartOnlyInTheirLowestBit) {
    // Base stats 20: とくしゅ 0 and 1 (and so ＨＰ 0 and 1) first show apart
    // at the lowest level where 0.42 L and 0.40 L have different whole parts, Lv 12.
    const std::vector<KotaiWord> words = {0x0000, 0x0001};
    const ObservationPlan plan = PlanNextObservation(AllTwenty, words, 1, {});
    EXPECT_EQ(plan.candidates, 2u);
    ASSERT_EQ(plan.levels.size(), 99u);
    EXPECT_EQ(plan.levels.front().level, 2);
    EXPECT_EQ(plan.levels.back().level, 100);
    // At Lv 11 the two products are 4.62 and 4.40, both with whole part 4; at Lv 12 they are 5.04
    // and 4.80, which show as 5 and 4.
    for (std::uint16_t level = 2; level < 12; ++level) {
        EXPECT_EQ(At(plan, level).readings, 1u) << level;
        EXPECT_EQ(At(plan, level).worstLeft, 2u) << level;
        EXPECT_DOUBLE_EQ(At(plan, level).meanLeft, 2.0) << level;
    }
    EXPECT_EQ(At(plan, 12).readings, 2u);
    EXPECT_EQ(At(plan, 12).worstLeft, 1u);
    // settlesAll is the first level where no reading leaves more than one word, firstNarrowing the
    // first with more than one reading. With two candidates these are the same event, so both name
    // Lv 12.
    EXPECT_EQ(plan.settlesAll, std::optional<std::uint16_t>(12));
    EXPECT_EQ(plan.firstNarrowing, std::optional<std::uint16_t>(12));

    // At Lv 12: ＨＰ 4 + 12 + 10 or 5 + 12 + 10, とくこう and とくぼう 4 + 5 or 5 + 5.
    const std::vector<Reading> readings = ReadingsAt(AllTwenty, words, 12, {});
    ASSERT_EQ(readings.size(), 2u);
    EXPECT_EQ(readings[0].parameters, (ObservedParameters{26, 9, 9, 9, 9, 9}));
    EXPECT_EQ(readings[0].words, std::vector<KotaiWord>{0x0000});
    EXPECT_EQ(readings[1].parameters, (ObservedParameters{27, 9, 9, 10, 10, 9}));
    EXPECT_EQ(readings[1].words, std::vector<KotaiWord>{0x0001});
}

TEST(ObservationPlan, TheWorkedExample) {
    const std::vector<KotaiWord> words = WorkedExampleCandidates();
    ASSERT_EQ(words.size(), 40u);
    ObservationPlan plan = PlanNextObservation(Data012, words, 12, {});
    EXPECT_EQ(plan.levels.front().level, 13);
    // This speaks of a single look at exactly that level and promises nothing about higher ones:
    // at Lv 27 the same words fall back into 20 pairs.
    EXPECT_EQ(plan.settlesAll, std::optional<std::uint16_t>(26));
    EXPECT_EQ(plan.firstNarrowing, std::optional<std::uint16_t>(13));
    const struct {
        std::uint16_t level;
        std::uint32_t readings, worst;
        double mean;
    } expected[] = {
        {13, 14, 6, 3.6}, {14, 20, 4, 2.6},  {15, 6, 12, 8.8}, {25, 32, 2, 1.4},
        {26, 40, 1, 1.0}, {27, 20, 2, 2.0}, // a higher level can join what a lower one parts
        {28, 40, 1, 1.0}, {100, 40, 1, 1.0},
    };
    // The columns can be checked against each other. At Lv 25, 40 words in 32 readings of at most
    // 2 make 8 pairs and 24 singles, so the mean is (8 * 4 + 24) / 40 = 1.4.
    for (const auto& e : expected) {
        EXPECT_EQ(At(plan, e.level).readings, e.readings) << e.level;
        EXPECT_EQ(At(plan, e.level).worstLeft, e.worst) << e.level;
        EXPECT_DOUBLE_EQ(At(plan, e.level).meanLeft, e.mean) << e.level;
    }

    // At Lv 13 each of the 14 readings with what it leaves.
    const std::vector<Reading> readings = ReadingsAt(Data012, words, 13, {});
    ASSERT_EQ(readings.size(), 14u);
    EXPECT_EQ(readings.front().parameters, (ObservedParameters{39, 16, 18, 26, 25, 25}));
    EXPECT_EQ(readings.front().words.size(), 2u);
    EXPECT_EQ(readings[1].parameters, (ObservedParameters{39, 16, 18, 26, 25, 26}));
    EXPECT_EQ(readings[1].words.size(), 6u);
    std::size_t total = 0;
    for (const Reading& r : readings) {
        total += r.words.size();
        EXPECT_TRUE(std::is_sorted(r.words.begin(), r.words.end()));
        // Every word it leaves gives exactly that reading.
        for (KotaiWord w : r.words)
            EXPECT_EQ(DecodeCandidate(w, Data012, 13, {}).parameters, r.parameters);
    }
    // Together with the check on each word above, the total shows that no candidate was dropped or
    // listed twice.
    EXPECT_EQ(total, words.size());
    // The help topic's Lv 13 reading leaves B5C7, B5E7, B7C7 and B7E7.
    const auto seen = std::find_if(readings.begin(), readings.end(), [](const Reading& r) {
        return r.parameters == ObservedParameters{40, 16, 18, 27, 25, 26};
    });
    ASSERT_NE(seen, readings.end());
    // Read digit by digit, the four words agree on こうげき 11 and とくしゅ 7 and differ in ぼうぎょ, 5 or 7,
    // and すばやさ, 12 or 14.
    EXPECT_EQ(seen->words, (std::vector<KotaiWord>{0xB5C7, 0xB5E7, 0xB7C7, 0xB7E7}));

    // Read with the six parameters, ぼうぎょ is settled by Lv 26 too, not
    // only at Lv 50 where its own parameter parts all five values.
    std::vector<std::string> lines;
    for (const SplitLevels& split : plan.splits)
        lines.push_back(SplitLevelsText(split));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "こうげき: Lv 13 で区別できます",
                         "ぼうぎょ: Lv 13 で 5–8 と 9 に分かれます / Lv 26 ですべて区別できます",
                         "とくしゅ: Lv 13 で区別できます",
                         "すばやさ: Lv 13 で 11 と 12–14 に分かれます / Lv 19 ですべて区別できます",
                         "ＨＰ: Lv 13 で 10・12 と 11 と 13 に分かれます / Lv 14 ですべて区別できます",
                     }));
    // ぼうぎょ's own parameter still shows 5 and 6 alike at Lv 26: the line says
    // the others are read with it; こうげき's parts 11 from 13 on its own.
    MarkClaimsNeedingOtherParameters(plan.splits, Data012, {});
    // The marking changes the splits in place, which is why the plan is not const and why the
    // unmarked lines are collected before it. こうげき keeps its sentence, as its own parameter is
    // enough.
    EXPECT_EQ(SplitLevelsText(plan.splits[0]), "こうげき: Lv 13 で区別できます");
    EXPECT_EQ(SplitLevelsText(plan.splits[1]), "ぼうぎょ: Lv 13 で 5–8 と 9 に分かれます / Lv 26 "
                                               "ですべて区別できます（ほかのパラメータと合わせて見たとき）");
}

TEST(ObservationPlanText, TheWorkedExampleInWords) {
    const std::vector<KotaiWord> words = WorkedExampleCandidates();
    EXPECT_EQ(ObservationPlanText(PlanNextObservation(Data012, words, 12, {})),
              "Lv 26 で 1 回観察すれば必ず 1 つに決まります。最初に絞りこめるのは Lv 13 の観察です（最大 6 "
              "個、平均 3.6 "
              "個）");
    // What each parameter at Lv 13 says; とくぼう shows 25 whatever remains, so it has no line.
    EXPECT_EQ(ParameterMeaningLines(ReadingsAt(Data012, words, 13, {})),
              (std::vector<std::string>{
                  "ＨＰ 39 なら個体値 10–12、40 なら個体値 13", "こうげき 16 なら個体値 11、17 なら個体値 13",
                  "ぼうぎょ 18 なら個体値 5–8、19 なら個体値 9", "とくこう 26 なら個体値 6、27 なら個体値 7",
                  "すばやさ 25 なら個体値 11、26 なら個体値 12–14"}));

    // The first row leaves out the narrowing sentence because it would name the same level again.
    // The last two plans are filled in by position: candidates, levels, settlesAll,
    // firstNarrowing, then the rest, so a field added to ObservationPlan or LevelOutlook can shift
    // what these values mean. Their levels are given as level, readings, worst, mean; the mean 5 /
    // 3 is printed as 1.7.
    const struct {
        ObservationPlan plan;
        const char* text;
    } cases[] = {
        {PlanNextObservation(AllTwenty, {0x0000, 0x0001}, 1, {}),
         "Lv 12 で 1 回観察すれば必ず 1 つに決まります"},
        {PlanNextObservation(AllTwenty, {0x1234}, 1, {}), "候補は 1 つに決まっています"},
        {PlanNextObservation(AllTwenty, {0x0000, 0x0001}, 100, {}), "Lv 100 より上の観察は計算しません"},
        // Two words no level parts: the same word twice is what no look can tell apart.
        {ObservationPlan{2, {{99, 1, 2, 2.0}, {100, 1, 2, 2.0}}, {}, {}, {}, {}, {}},
         "1 回の観察で必ず 1 つに決まるレベルは Lv 100 までにありません。Lv 100 "
         "までのどのレベルで観察しても候補は絞りこめません"},
        {ObservationPlan{3, {{99, 2, 2, 5.0 / 3}, {100, 2, 2, 5.0 / 3}}, {}, 99, {}, {}, {}},
         "1 回の観察で必ず 1 つに決まるレベルは Lv 100 までにありません。最初に絞りこめるのは Lv 99 "
         "の観察です（最大 2 "
         "個、平均 1.7 "
         "個）"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ObservationPlanText(c.plan), c.text);
}

TEST(ObservationPlan, AgreesWithTheWordByWordCount) {
    // The fixed seed makes a failing draw come up again on the next run with the same standard
    // library.
    std::mt19937 random(20);
    const SpeciesRecord species[] = {Distinct, AllTwenty, Data012, Species(255, 1, 255, 0, 128, 7),
                                     // parameters past 16 bits wrap, as the rules keep them
                                     Species(65535, 40000, 65535, 3000, 65535, 12345)};
    const KisoLevels kisos[] = {{}, {0, 12, 40, 22, 63}, {63, 63, 63, 63, 63}};
    for (const SpeciesRecord& s : species)
        for (const KisoLevels& kiso : kisos)
            for (double share : {0.0005, 0.01, 0.3}) {
                const std::vector<KotaiWord> words = RandomCandidates(random, share);
                const auto latest = static_cast<std::uint16_t>(random() % 40);
                const ObservationPlan plan = PlanNextObservation(s, words, latest, kiso);
                ASSERT_EQ(plan.levels.size(), words.empty() ? 0u : 100u - latest);
                for (const LevelOutlook& o : plan.levels) {
                    // The first five levels after the latest look are checked in full, later ones
                    // when divisible by 3. The costlier comparison of whole readings sits behind
                    // this filter, so of the multiples of 17 it mostly meets Lv 51, which is
                    // divisible by both and lies above any latest level drawn here (0 to 39).
                    if (o.level % 3 != 0 && o.level > latest + 5)
                        continue; // a sample of the levels keeps the reference quick
                    const Reference r = BruteForce(s, words, o.level, kiso);
                    ASSERT_EQ(o.readings, r.readings) << o.level;
                    ASSERT_EQ(o.worstLeft, r.worst) << o.level;
                    ASSERT_DOUBLE_EQ(o.meanLeft, static_cast<double>(r.squares) / words.size()) << o.level;
                    if (o.level % 17 == 0) {
                        ASSERT_TRUE(ReadingsAreTheGroupsOfEqualParameters(s, words, o.level, kiso))
                            << o.level;
                    }
                }
            }
    // Every word at once, a few levels.
    std::vector<KotaiWord> all(65536);
    for (unsigned w = 0; w < all.size(); ++w)
        all[w] = static_cast<KotaiWord>(w);
    // A latest level of 0 makes the plan begin at Lv 1, which the lookups below need.
    const ObservationPlan plan = PlanNextObservation(Distinct, all, 0, {});
    EXPECT_TRUE(ReadingsAreTheGroupsOfEqualParameters(Distinct, all, 13, {}));
    EXPECT_TRUE(ReadingsAreTheGroupsOfEqualParameters(Species(65535, 40000, 65535, 3000, 65535, 12345), all,
                                                      40, {1, 2, 3, 4, 5}));
    for (std::uint16_t level : {1, 5, 13, 49, 50}) {
        const Reference r = BruteForce(Distinct, all, level, {});
        EXPECT_EQ(At(plan, level).readings, r.readings) << level;
        EXPECT_EQ(At(plan, level).worstLeft, r.worst) << level;
    }
}

// Read at every level on the way, candidates stay together while every level
// so far showed them alike: the plain way keeps each candidate's whole sequence.
TEST(ObservationPlan, EveryLevelOnTheWayAgreesWithTheWholeSequences) {
    const ObservationPlan example = PlanNextObservation(Data012, WorkedExampleCandidates(), 12, {});
    EXPECT_EQ(example.settlesAll, std::optional<std::uint16_t>(26));
    // One look at Lv 25 still leaves some words in pairs, but the looks from Lv 13 on have already
    // parted each of those pairs, so the run of looks finishes one level before the single look
    // does.
    EXPECT_EQ(example.settlesAllEveryLevel, std::optional<std::uint16_t>(25));
    // The base points it holds at every level are said with it.
    EXPECT_EQ(EveryLevelPlanText(example), "レベルが上がるたびに観察すれば、Lv 25 までに必ず 1 つに決まります"
                                           "（基礎ポイントは途中で増えないものとして計算しています）");
    // The flag changes just the remark in brackets; the plan and its level stay the same.
    EXPECT_EQ(
        EveryLevelPlanText(example, true),
        "レベルが上がるたびに観察すれば、Lv 25 までに必ず 1 つに決まります（倒すケルナドの基礎ポイントは次"
        "のレベルからすべて加え、そのあとは増えないものとして計算しています）");
    EXPECT_EQ(EveryLevelPlanText(PlanNextObservation(AllTwenty, {0x1234}, 1, {})), "");

    std::mt19937 random(26);
    const SpeciesRecord species[] = {Distinct, AllTwenty, Data012, Species(255, 1, 255, 0, 128, 7),
                                     Species(65535, 40000, 65535, 3000, 65535, 12345)};
    const KisoLevels kisos[] = {{}, {0, 12, 40, 22, 63}};
    for (const SpeciesRecord& s : species)
        for (const KisoLevels& kiso : kisos)
            for (double share : {0.0003, 0.004, 0.05}) {
                const std::vector<KotaiWord> words = RandomCandidates(random, share);
                const auto latest = static_cast<std::uint16_t>(random() % 60);
                const ObservationPlan plan = PlanNextObservation(s, words, latest, kiso);
                ASSERT_EQ(plan.everyLevel.size(), plan.levels.size());
                // One growing sequence per candidate, kept across the level loop. Each level
                // appends six numbers to all of them, so two sequences are equal exactly when the
                // candidates looked alike at each level so far.
                std::vector<std::vector<std::uint16_t>> seen(words.size());
                std::optional<std::uint16_t> settled;
                for (std::size_t i = 0; i < plan.everyLevel.size(); ++i) {
                    const LevelOutlook& o = plan.everyLevel[i];
                    ASSERT_EQ(o.level, latest + 1 + i);
                    for (std::size_t k = 0; k < words.size(); ++k) {
                        const ObservedParameters p = DecodeCandidate(words[k], s, o.level, kiso).parameters;
                        seen[k].insert(seen[k].end(), {p.HP, p.AT, p.DF, p.SA, p.SD, p.AG});
                    }
                    std::map<std::vector<std::uint16_t>, std::uint32_t> groups;
                    for (const auto& sequence : seen)
                        ++groups[sequence];
                    std::uint32_t worst = 0;
                    std::uint64_t squares = 0;
                    for (const auto& [sequence, size] : groups) {
                        worst = std::max(worst, size);
                        squares += std::uint64_t{size} * size;
                    }
                    ASSERT_EQ(o.readings, groups.size()) << o.level;
                    ASSERT_EQ(o.worstLeft, worst) << o.level;
                    ASSERT_DOUBLE_EQ(o.meanLeft, static_cast<double>(squares) / words.size()) << o.level;
                    // Never worse than one look at that level alone.
                    ASSERT_LE(o.worstLeft, plan.levels[i].worstLeft) << o.level;
                    // Only the first such level is kept. Sequences that differ once stay
                    // different, so the groups cannot join again and a worst of 1 lasts to Lv 100.
                    if (!settled && worst == 1)
                        settled = o.level;
                }
                ASSERT_EQ(plan.settlesAllEveryLevel, settled);
            }
}

// Each individual value read jointly with the six parameters: the plain way
// keeps, per level, the values each reading leaves and joins them by relabelling.
TEST(SplitLevels, AgreeWithTheReadingsAndWithThePlan) {
    std::mt19937 random(33);
    const SpeciesRecord species[] = {Distinct, AllTwenty, Data012, Species(255, 1, 255, 0, 128, 7),
                                     Species(65535, 40000, 65535, 3000, 65535, 12345)};
    // No base points; doping alone; doping and the base points of defeats.
    const KisoLevels kisos[] = {
        {}, {0, 12, 40, 22, 63}, KisoLevelsWithDefeats({2, 0, 1, 0, 3}, {300, 1200, 75, 4000, 65000})};
    for (const SpeciesRecord& s : species)
        for (const KisoLevels& kiso : kisos)
            for (double share : {0.0003, 0.004, 0.05}) {
                const std::vector<KotaiWord> words = RandomCandidates(random, share);
                const auto latest = static_cast<std::uint16_t>(random() % 60);
                const ObservationPlan plan = PlanNextObservation(s, words, latest, kiso);
                const auto& splits = plan.splits;
                for (std::size_t i = 0; i < splits.size(); ++i) {
                    const StatCode stat = KotaiStatOrder[i];
                    // A set of individual values as bits: bit v is on when some candidate has
                    // value v for this stat. The values 5 and 9 give 1 << 5 | 1 << 9 = 0x220.
                    std::uint16_t values = 0;
                    for (KotaiWord w : words)
                        values = static_cast<std::uint16_t>(values | 1u << KotaiOf(w, stat));
                    ASSERT_EQ(splits[i].stat, stat);
                    ASSERT_EQ(splits[i].values, values);
                    std::optional<std::uint16_t> firstSplit, allApart;
                    std::vector<std::uint16_t> groupsAtFirst;
                    // With fewer than two distinct values there is nothing to part, so the loop
                    // does not run and both levels and the groups stay empty. Otherwise it ends
                    // after the first level that parts all values, since later levels cannot
                    // change what is compared below.
                    for (int level = latest + 1; level <= 100 && std::popcount(values) > 1 && !allApart;
                         ++level) {
                        const auto L = static_cast<std::uint16_t>(level);
                        std::map<std::array<std::uint16_t, 6>, std::uint16_t> held;
                        for (KotaiWord w : words) {
                            const ObservedParameters p = DecodeCandidate(w, s, L, kiso).parameters;
                            std::uint16_t& h = held[{p.HP, p.AT, p.DF, p.SA, p.SD, p.AG}];
                            h = static_cast<std::uint16_t>(h | 1u << KotaiOf(w, stat));
                        }
                        // Each value starts with its own label, and values left by the same
                        // reading are joined under one. Joining carries over: if one reading
                        // leaves 5 and 6 and another 6 and 7, then 5, 6 and 7 form one group,
                        // although no reading holds both 5 and 7.
                        std::array<int, 16> label{};
                        for (int v = 0; v < 16; ++v)
                            label[v] = v;
                        bool apart = true;
                        for (const auto& [reading, h] : held)
                            for (int a = 0; a < 16; ++a)
                                for (int b = a + 1; b < 16; ++b)
                                    if ((h >> a & 1) && (h >> b & 1)) {
                                        apart = false;
                                        // Copied because the loop below overwrites label[b]
                                        // itself; comparing with the live value would miss members
                                        // of the group that come after it.
                                        const int old = label[b];
                                        for (int& l : label)
                                            if (l == old)
                                                l = label[a];
                                    }
                        // The rest of the body still runs for this level, so the first split and
                        // the full one can fall on the same level, as for こうげき at Lv 13.
                        if (apart)
                            allApart = L;
                        std::map<int, std::uint16_t> groups;
                        for (int v = 0; v < 16; ++v)
                            if (values >> v & 1)
                                groups[label[v]] = static_cast<std::uint16_t>(groups[label[v]] | 1u << v);
                        if (!firstSplit && groups.size() > 1) {
                            firstSplit = L;
                            for (const auto& [l, g] : groups)
                                groupsAtFirst.push_back(g);
                            // Groups are listed by their smallest value, and the label need not be
                            // that value. If 1 and 7 are joined first and then 6 and 7, all three
                            // carry label 6, and the map would put them after a lone 3.
                            std::sort(groupsAtFirst.begin(), groupsAtFirst.end(),
                                      [](std::uint16_t a, std::uint16_t b) {
                                          return std::countr_zero(a) < std::countr_zero(b);
                                      });
                        }
                    }
                    ASSERT_EQ(splits[i].firstSplit, firstSplit) << StatName(stat);
                    ASSERT_EQ(splits[i].groups, groupsAtFirst) << StatName(stat);
                    ASSERT_EQ(splits[i].allApart, allApart) << StatName(stat);
                    // No value is said to need a later look than the one that settles every candidate.
                    if (plan.settlesAll && std::popcount(values) > 1) {
                        // Where the plan settles all candidates, each reading leaves one word and
                        // therefore one value of this stat, so the values must be apart by that
                        // level at the latest. A stat with a single value is left out because it
                        // has no such level.
                        ASSERT_TRUE(allApart);
                        ASSERT_LE(*allApart, *plan.settlesAll);
                    }
                }
            }
}

TEST(ObservationPlan, NothingToPlan) {
    EXPECT_TRUE(PlanNextObservation(Distinct, {}, 10, {}).levels.empty());
    const ObservationPlan atTop = PlanNextObservation(Distinct, {0x1234, 0x4321}, 100, {});
    EXPECT_TRUE(atTop.levels.empty());
    EXPECT_FALSE(atTop.settlesAll);
    // One candidate is settled at the very next level.
    const ObservationPlan one = PlanNextObservation(Distinct, {0x1234}, 99, {});
    ASSERT_EQ(one.levels.size(), 1u);
    EXPECT_EQ(one.settlesAll, std::optional<std::uint16_t>(100));
    EXPECT_FALSE(one.firstNarrowing); // one reading leaves the one candidate
    EXPECT_TRUE(ReadingsAt(Distinct, {}, 50, {}).empty());
}

TEST(ObservationPlan, DefeatsAddTheirBasePointsToTheDoping) {
    SpeciesTable table;
    table.records = {NamedSpecies(1, "テスト", 50, 60, 70, 80, 90, 100)};
    // The defeat list names species by the record's own text, number included, so the name is
    // taken from the table instead of being spelled out here.
    const std::string test001(table.records[0].name());
    // Two defeats of 001: ＨＰ 100, こうげき 120, ぼうぎょ 140, とくしゅ 180 (とくこう feeds it), すばやさ
    // 160.
    const KisoTotals gained = SumKisoList({test001, test001}, table);
    const KisoLevels none = KisoLevelsWithDefeats({}, gained);
    EXPECT_EQ(none.HP, KisoLevel(100));
    EXPECT_EQ(none.AT, KisoLevel(120));
    EXPECT_EQ(none.DF, KisoLevel(140));
    EXPECT_EQ(none.SP, KisoLevel(180));
    EXPECT_EQ(none.AG, KisoLevel(160));
    // On top of doping; and a total past 65535 stops there.
    const KisoLevels doped = KisoLevelsWithDefeats({0, 0, 0, 10, 1}, {0, 9, 10, 37402, 1'000'000'000'000});
    // The totals go in as ＨＰ, こうげき, ぼうぎょ, とくしゅ, すばやさ. 9 and 10 points lie on either side of the
    // step from level 0 to 1. The すばやさ total of 10^12 cut to its low 16 bits would be 4096; it has
    // to stay at the top instead.
    EXPECT_EQ(doped.HP, 0);
    EXPECT_EQ(doped.AT, 0);
    EXPECT_EQ(doped.DF, 1);
    EXPECT_EQ(doped.SP, 63);
    EXPECT_EQ(doped.AG, 63);
    // Ten dopings without defeats reach 40, so the 63 above does come from adding the 37402 points
    // to them.
    EXPECT_EQ(KisoLevelsWithDefeats({0, 0, 0, 10, 0}, {}).SP, 40);
}

} // namespace
