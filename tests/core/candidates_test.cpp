#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"
#include "core/search/individual_search.h"
#include "core/search/observation_plan.h"
#include "core/search/split_level.h"
#include "test_species.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace korvale;

namespace {

std::uint16_t Mask(const std::vector<int>& values) {
    unsigned m = 0;
    for (int v : values)
        m |= 1u << v;
    return static_cast<std::uint16_t>(m);
}

// Words whose individual value `stat` takes each of `values`, the others 0.
std::vector<KotaiWord> WordsWith(StatCode stat, const std::vector<int>& values) {
    std::vector<KotaiWord> words;
    for (int v : values) {
        const auto u = static_cast<std::uint16_t>(v);
        switch (stat) {
        case StatCode::AT:
            words.push_back(PackKotaiWord(u, 0, 0, 0));
            break;
        case StatCode::SP:
            words.push_back(PackKotaiWord(0, 0, 0, u));
            break;
        default: // HP: its four low bits spread over the four fields
            words.push_back(PackKotaiWord(u >> 3 & 1, u >> 2 & 1, u >> 1 & 1, u & 1));
            break;
        }
    }
    return words;
}

// The levels that part each value, as the plan of the next observation finds them.
std::array<SplitLevels, 5> SplitsOf(const SpeciesRecord& species, const std::vector<KotaiWord>& words,
                                    std::uint16_t lastLevel, const KisoLevels& kiso) {
    return PlanNextObservation(species, words, lastLevel, kiso).splits;
}

SplitLevels SplitOf(const std::array<SplitLevels, 5>& all, StatCode stat) {
    for (const SplitLevels& s : all)
        if (s.stat == stat)
            return s;
    throw std::logic_error("no such stat");
}

TEST(CandidateRow, DecodesTheWordAndTheParametersItGives) {
    // C579: AT 12, DF 5, AG 7, SP 9; HP value from the low bits 0, 1, 1, 1 = 7.
    // Level 50, one AT dose (base level 12) and ten SP doses (40):
    // HP (100 + 14) * 50 / 100 + 50 + 10 = 117; AT (120 + 24 + 12) / 2 + 5 = 83;
    // DF (140 + 10) / 2 + 5 = 80; SA (180 + 18 + 40) / 2 + 5 = 124;
    // SD (200 + 18 + 40) / 2 + 5 = 134; AG (160 + 14) / 2 + 5 = 92.
    const KisoLevels kiso = DopingKisoLevels({0, 1, 0, 10, 0});
    EXPECT_EQ(kiso.AT, 12);
    EXPECT_EQ(kiso.SP, 40);
    const CandidateRow row = DecodeCandidate(0xC579, Distinct, 50, kiso);
    EXPECT_EQ(row.word, 0xC579);
    EXPECT_EQ(row.kotai, (KotaiValues{12, 5, 7, 9}));
    EXPECT_EQ(row.hpKotai, 7);
    EXPECT_EQ(row.parameters, (ObservedParameters{117, 83, 80, 124, 134, 92}));

    // A decoded word reproduces the observation it was found by.
    struct Quiet : SearchProgress {
        void SetMaximum(int) override {}
        void WordFound(KotaiWord) override {}
        void ProgressAt(int) override {}
    } quiet;
    const std::vector<KotaiWord> found =
        ProgramCheck(Distinct, {{50, row.parameters, {0, 1, 0, 10, 0}, {}}}, quiet);
    ASSERT_FALSE(found.empty());
    for (KotaiWord w : found)
        EXPECT_EQ(DecodeCandidate(w, Distinct, 50, kiso).parameters, row.parameters);
}

TEST(CandidateRow, ClipboardTextHasAHeadingAndOneTabSeparatedLinePerWord) {
    const KisoLevels kiso = DopingKisoLevels({0, 1, 0, 10, 0});
    // 00A0: AG 10, the rest 0, HP value 0. At level 50: HP 50 + 60 = 110,
    // AT (120 + 12) / 2 + 5 = 71, DF 140 / 2 + 5 = 75, SA (180 + 40) / 2 + 5 = 115,
    // SD (200 + 40) / 2 + 5 = 125, AG (160 + 20) / 2 + 5 = 95.
    EXPECT_EQ(CandidateClipboardText({0xC579, 0x00A0}, Distinct, 50, kiso),
              "個体値\tこうげき 個体値\tぼうぎょ 個体値\tとくしゅ 個体値\tすばやさ 個体値\tＨＰ 個体値"
              "\tＨＰ\tこうげき\tぼうぎょ\tとくこう\tとくぼう\tすばやさ\n"
              "C579\t12\t5\t9\t7\t7\t117\t83\t80\t124\t134\t92\n"
              "00A0\t0\t0\t0\t10\t0\t110\t71\t75\t115\t125\t95\n");
    EXPECT_EQ(CandidateClipboardText({}, Distinct, 50, kiso).find('\n'),
              CandidateClipboardText({}, Distinct, 50, kiso).size() - 1); // the heading alone
}

TEST(CandidateSummary, WritesValuesAsRanges) {
    const struct {
        std::uint16_t mask;
        const char* separator;
        const char* text;
    } cases[] = {
        {0, ", ", ""},
        {Mask({5}), ", ", "5"},
        {Mask({4, 5}), ", ", "4, 5"},
        {Mask({4, 5, 6}), ", ", "4–6"},
        {Mask({3, 5, 6, 7}), ", ", "3, 5–7"},
        {Mask({0, 2, 4}), ", ", "0, 2, 4"},
        {Mask({0, 1, 14, 15}), ", ", "0, 1, 14, 15"},
        {Mask({0, 1, 2, 15}), ", ", "0–2, 15"},
        {0xFFFF, ", ", "0–15"},
        {Mask({12, 13}), "・", "12・13"},
        {Mask({3, 5, 6, 7, 9, 10}), "・", "3・5–7・9・10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValueRangesText(c.mask, c.separator), c.text) << c.text;
}

TEST(CandidateSummary, CountsEachIndividualValueOverTheWords) {
    // FECD: AT 15, DF 14, AG 12, SP 13, HP from the low bits 1, 0, 0, 1 = 9.
    // 7AAA: AT 7, DF, AG and SP 10, HP 1, 0, 0, 0 = 8.
    const CandidateSummary two = SummarizeCandidates({0xFECD, 0x7AAA, 0x7AAA});
    EXPECT_EQ(two.wordCount, 3u);
    const struct {
        StatCode stat;
        std::uint16_t mask;
        const char* text;
        const char* perValue;
    } expected[] = {
        {StatCode::AT, Mask({7, 15}), "こうげき: 7, 15 の 2 通り", "7 が 2 個、15 が 1 個"},
        {StatCode::DF, Mask({10, 14}), "ぼうぎょ: 10, 14 の 2 通り", "10 が 2 個、14 が 1 個"},
        {StatCode::SP, Mask({10, 13}), "とくしゅ: 10, 13 の 2 通り", "10 が 2 個、13 が 1 個"},
        {StatCode::AG, Mask({10, 12}), "すばやさ: 10, 12 の 2 通り", "10 が 2 個、12 が 1 個"},
        {StatCode::HP, Mask({8, 9}), "ＨＰ: 8, 9 の 2 通り", "8 が 2 個、9 が 1 個"},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        const RemainingValues& r = two.values[i];
        EXPECT_EQ(r.stat, expected[i].stat) << i;
        EXPECT_EQ(r.mask(), expected[i].mask) << i;
        EXPECT_EQ(r.distinctCount(), 2) << i;
        EXPECT_FALSE(r.settled()) << i;
        EXPECT_EQ(RemainingValuesText(r), expected[i].text) << i;
        EXPECT_EQ(WordsPerValueText(r), expected[i].perValue) << i;
    }

    std::vector<KotaiWord> all(0x10000);
    for (std::size_t w = 0; w < all.size(); ++w)
        all[w] = static_cast<KotaiWord>(w);
    const CandidateSummary every = SummarizeCandidates(all);
    EXPECT_EQ(CandidateCountText(every.wordCount), "候補 65536 個");
    for (const RemainingValues& r : every.values) {
        EXPECT_EQ(r.mask(), 0xFFFF);
        for (std::uint32_t n : r.wordsPerValue)
            EXPECT_EQ(n, 4096u); // the HP value too: each of its 16 bit patterns is as common
    }
}

TEST(CandidateSummary, SaysWhenAValueIsSettledOrNoneIsLeft) {
    const CandidateSummary one = SummarizeCandidates({0xFFFF});
    for (const RemainingValues& r : one.values)
        EXPECT_TRUE(r.settled());
    EXPECT_EQ(RemainingValuesText(one.values[0]), "こうげき: 15 に決まっています");
    EXPECT_EQ(RemainingValuesText(one.values[4]), "ＨＰ: 15 に決まっています");

    const CandidateSummary none = SummarizeCandidates({});
    EXPECT_EQ(none.wordCount, 0u);
    EXPECT_EQ(none.values[2].distinctCount(), 0);
    EXPECT_EQ(RemainingValuesText(none.values[2]), "とくしゅ: 当てはまる値がありません");
    EXPECT_EQ(WordsPerValueText(none.values[2]), "");
}

// The levels below are worked out from the parameter formula: apart from
// the HP parameter's L + 10 and the others' 5, a parameter is
// floor((2B + 2v + k) * L / 100), so two values v and v + 2 first differ at the
// lowest L for which a multiple of 100 lies in ((2B + 2v + k) * L, (2B + 2v + 4 + k) * L].
// The values of each case share their low bit, so that the ＨＰ parameter,
// which carries it, does not tell them apart first.
TEST(SplitLevels, FindTheFirstLevelThatTellsValuesApart) {
    const struct {
        const char* what;
        SpeciesRecord species;
        StatCode stat;
        std::vector<int> values;
        std::uint16_t lastLevel;
        KisoLevels kiso;
        std::uint16_t firstSplit;
        std::vector<std::uint16_t> groups;
        std::uint16_t allApart;
    } cases[] = {
        // 124L and 128L (B 50, v 12 and 14): 372 and 384 share 3; 496 and 512 give 4 and 5.
        {"AT 12, 14",
         Species(1, 50, 1, 1, 1, 1),
         StatCode::AT,
         {12, 14},
         1,
         {},
         4,
         {Mask({12}), Mask({14})},
         4},
        // From level 4 on: 5 (620, 640) to 7 (868, 896) do not split, 8 (992, 1024) does.
        {"AT 12, 14 after level 4",
         Species(1, 50, 1, 1, 1, 1),
         StatCode::AT,
         {12, 14},
         4,
         {},
         8,
         {Mask({12}), Mask({14})},
         8},
        // One dose (base level 12): 136L and 140L first part at L 5, 680 and 700.
        {"AT 12, 14 with one dose",
         Species(1, 50, 1, 1, 1, 1),
         StatCode::AT,
         {12, 14},
         1,
         {0, 12, 0, 0, 0},
         5,
         {Mask({12}), Mask({14})},
         5},
        // B 1, v 10, 12, 14: 22L, 26L, 30L. L 4 gives 88, 104, 120, so 10
        // gives 0, 12 and 14 give 1; below 4 all three share 0. They stay two
        // or fewer values up to L 16 (352, 416, 480); at 17: 374, 442, 510.
        {"AT 10, 12, 14",
         Species(1, 1, 1, 1, 1, 1),
         StatCode::AT,
         {10, 12, 14},
         1,
         {},
         4,
         {Mask({10}), Mask({12, 14})},
         17},
        // とくしゅ: とくこう (B 50) first parts 12 and 14 at 4, とくぼう (B 37:
        // 98L and 102L) already at 2, 196 and 204; either one tells them apart.
        {"SP by とくぼう",
         Species(1, 1, 1, 1, 50, 37),
         StatCode::SP,
         {12, 14},
         1,
         {},
         2,
         {Mask({12}), Mask({14})},
         2},
        {"SP by とくこう",
         Species(1, 1, 1, 1, 37, 50),
         StatCode::SP,
         {12, 14},
         1,
         {},
         2,
         {Mask({12}), Mask({14})},
         2},
        // HP (B 50) values 8 and 9: 116L and 118L first part at 6, 696 and
        // 708 (the とくしゅ value 0 or 1 behind them shows only at L 25).
        {"HP 8, 9", Species(50, 1, 1, 1, 1, 1), StatCode::HP, {8, 9}, 1, {}, 6, {Mask({8}), Mask({9})}, 6},
    };
    for (const auto& c : cases) {
        const SplitLevels s =
            SplitOf(SplitsOf(c.species, WordsWith(c.stat, c.values), c.lastLevel, c.kiso), c.stat);
        EXPECT_EQ(s.values, Mask(c.values)) << c.what;
        EXPECT_EQ(s.firstSplit, c.firstSplit) << c.what;
        EXPECT_EQ(s.groups, c.groups) << c.what;
        EXPECT_EQ(s.allApart, c.allApart) << c.what;
    }
}

TEST(SplitLevels, LeaveSettledValuesAndTheLastLevelAlone) {
    // Only AT varies: the other four values are settled (all 0).
    const std::vector<KotaiWord> atOnly = WordsWith(StatCode::AT, {12, 14});
    for (const SplitLevels& s : SplitsOf(Distinct, atOnly, 1, {})) {
        if (s.stat == StatCode::AT)
            continue;
        EXPECT_FALSE(s.firstSplit);
        EXPECT_FALSE(s.allApart);
        EXPECT_TRUE(s.groups.empty());
    }
    // Nothing lies above level 100, nor above a level out of range.
    for (std::uint16_t last : {100, 101, 999, 65535})
        for (const SplitLevels& s : SplitsOf(Distinct, atOnly, last, {})) {
            EXPECT_FALSE(s.firstSplit) << last;
            EXPECT_FALSE(s.allApart) << last;
        }
    // Level 0 (an empty field) searches from level 1: B 48, v 1 and 3 give 98 and 102.
    EXPECT_EQ(
        SplitOf(SplitsOf(Species(1, 48, 1, 1, 1, 1), WordsWith(StatCode::AT, {1, 3}), 0, {}), StatCode::AT)
            .firstSplit,
        1);
}

TEST(SplitLevels, SayWhereTheValuesPart) {
    const struct {
        SplitLevels split;
        const char* text;
    } cases[] = {
        {{StatCode::AT, Mask({12, 13, 14, 15}), 23, {Mask({12, 13}), Mask({14, 15})}, 41},
         "こうげき: Lv 23 で 12・13 と 14・15 に分かれます / Lv 41 ですべて区別できます"},
        {{StatCode::DF, Mask({5, 6, 7, 8, 9}), 13, {Mask({5, 6, 7, 8}), Mask({9})}, 50},
         "ぼうぎょ: Lv 13 で 5–8 と 9 に分かれます / Lv 50 ですべて区別できます"},
        {{StatCode::SP, Mask({1, 2, 3}), 9, {Mask({1}), Mask({2}), Mask({3})}, 9},
         "とくしゅ: Lv 9 ですべて区別できます"},
        {{StatCode::AG, Mask({12, 14}), 14, {Mask({12}), Mask({14})}, 14}, "すばやさ: Lv 14 で区別できます"},
        {{StatCode::HP, Mask({0, 1, 2}), 30, {Mask({0, 1}), Mask({2})}, std::nullopt},
         "ＨＰ: Lv 30 で 0・1 と 2 に分かれます / すべてを区別できるレベルは Lv 100 までにありません"},
        {{StatCode::AT, Mask({14, 15}), std::nullopt, {}, std::nullopt},
         "こうげき: Lv 100 までに区別できるレベルはありません"},
        {{StatCode::AT, Mask({15}), std::nullopt, {}, std::nullopt}, "こうげき: 15 に決まっています"},
        {{StatCode::SP, 0, std::nullopt, {}, std::nullopt}, "とくしゅ: 当てはまる値がありません"},
        // A claim the value's own parameter cannot make says so after it.
        {{StatCode::DF, Mask({5, 6, 7, 8, 9}), 13, {Mask({5, 6, 7, 8}), Mask({9})}, 26, false, true},
         "ぼうぎょ: Lv 13 で 5–8 と 9 に分かれます / Lv 26 "
         "ですべて区別できます（ほかのパラメータと合わせて見た"
         "とき）"},
        {{StatCode::HP, Mask({10, 11}), 14, {Mask({10}), Mask({11})}, 14, true, true},
         "ＨＰ: Lv 14 で区別できます（ほかのパラメータと合わせて見たとき）"},
        {{StatCode::HP, Mask({10, 11, 12, 13}), 13, {Mask({10, 12}), Mask({11}), Mask({13})}, 14, true, true},
         "ＨＰ: Lv 13 で 10・12 と 11 と 13 に分かれます / Lv 14 "
         "ですべて区別できます（どちらもほかのパラメータと合わ"
         "せて見たとき）"},
        {{StatCode::AG, Mask({11, 12, 13, 14}), 13, {Mask({11}), Mask({12, 13, 14})}, 19, true, false},
         "すばやさ: Lv 13 で 11 と 12–14 に分かれます（ほかのパラメータと合わせて見たとき） / Lv 19 "
         "ですべて区別で"
         "きます"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLevelsText(c.split), c.text);

    EXPECT_EQ(SplitAssumptionText({}, 12),
              "次の観察も基礎ポイントは 0（ドーピングなし）として計算しています");
    EXPECT_EQ(
        SplitAssumptionText({0, 0, 0, 1, 0}, 22),
        "次の観察もドーピング回数は Lv 22 の観察と同じ（とくしゅ 1）、ほかの基礎ポイントは 0 として計算して"
        "います");
    EXPECT_EQ(SplitAssumptionText({}, 12, {}, true),
              "次の観察もドーピングなし、基礎ポイントは倒すケルナドの分を加えて計算しています");
    EXPECT_EQ(
        SplitAssumptionText({0, 0, 0, 1, 0}, 22, {}, true),
        "次の観察もドーピング回数は Lv 22 の観察と同じ（とくしゅ 1）、基礎ポイントは倒すケルナドの分を加えて"
        "計算しています");
    // Rows whose doses differ: the largest per stat, said so.
    EXPECT_EQ(
        SplitAssumptionText({0, 10, 0, 0, 0}, 25, {}, false, false),
        "次の観察もドーピング回数はこれまでの観察の能力ごとにいちばん多い回数（こうげき 10）、ほかの基礎ポイ"
        "ントは 0 として計算しています");
    EXPECT_EQ(
        SplitAssumptionText({}, 13, {53, 35, 45, 78, 69}),
        "次の観察もドーピングなし、基礎ポイントは Lv 13 の観察の行の倒したケルナドの分（ＨＰ 53、こうげき "
        "35、ぼうぎょ 45、とくしゅ 78、すばやさ 69）のまま計算しています");
    EXPECT_EQ(
        SplitAssumptionText({}, 13, {53, 0, 0, 0, 0}, true),
        "次の観察もドーピングなし、基礎ポイントは Lv 13 の観察の行の倒したケルナドの分（ＨＰ 53）に、倒す"
        "ケルナドの分を加えて計算しています");
}

} // namespace
