// Explaining the candidates after a check: the per-stat summary, the levels
// that split the remaining values and their sentences, in the worst case of
// every word remaining at level 1; the next observation planned for every
// coming level with the readings at the next one; and the clipboard text of
// every word.

#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"
#include "core/search/observation_plan.h"
#include "core/search/observation_plan_text.h"
#include "core/search/split_level.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace korvale;

namespace {

// At level 1 every word gives this species the same parameters, so a check
// there leaves all 65536 words and every value of every stat open.
SpeciesRecord AllTwenty() {
    SpeciesRecord r;
    r.HP = r.AT = r.DF = r.AG = r.SA = r.SD = 20;
    return r;
}

std::vector<KotaiWord> AllWords() {
    std::vector<KotaiWord> words(0x10000);
    for (std::size_t w = 0; w < words.size(); ++w)
        words[w] = static_cast<KotaiWord>(w);
    return words;
}

// What the result page shows after a check: five summary lines, five
// split-level lines and the assumption.
void BM_CandidatesExplainedAllWords(benchmark::State& state) {
    const SpeciesRecord species = AllTwenty();
    const std::vector<KotaiWord> words = AllWords();
    for (auto _ : state) {
        const CandidateSummary summary = SummarizeCandidates(words);
        std::string text = CandidateCountText(summary.wordCount);
        for (const RemainingValues& values : summary.values)
            text += RemainingValuesText(values);
        for (const SplitLevels& split : FindSplitLevels(species, summary, 1, {}))
            text += SplitLevelsText(split);
        text += SplitAssumptionText({}, 1);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_CandidatesExplainedAllWords)->Unit(benchmark::kMicrosecond);

// The split levels alone, every value of every stat open.
void BM_SplitLevelsAllValues(benchmark::State& state) {
    const SpeciesRecord species = AllTwenty();
    const CandidateSummary summary = SummarizeCandidates(AllWords());
    for (auto _ : state) {
        auto splits = FindSplitLevels(species, summary, 1, {});
        benchmark::DoNotOptimize(splits.data());
    }
}
BENCHMARK(BM_SplitLevelsAllValues)->Unit(benchmark::kMicrosecond);

// What the candidates window plans after that check: every level from 2 to
// 100, the readings at Lv 2 with the words each leaves, and what each
// parameter value would say. Level 1 is the latest observation, as when a
// creature just caught is checked.
void BM_NextObservationAllWords(benchmark::State& state) {
    const SpeciesRecord species = AllTwenty();
    const std::vector<KotaiWord> words = AllWords();
    for (auto _ : state) {
        const ObservationPlan plan = PlanNextObservation(species, words, 1, {});
        const std::vector<Reading> readings = ReadingsAt(species, words, 2, {});
        const std::vector<std::string> meanings = ParameterMeaningLines(readings);
        benchmark::DoNotOptimize(plan.levels.data());
        benchmark::DoNotOptimize(meanings.data());
        benchmark::DoNotOptimize(readings.data());
    }
}
BENCHMARK(BM_NextObservationAllWords)->Unit(benchmark::kMillisecond);

// A level picked in the table at which every word shows apart: 65536
// readings of one word each.
void BM_ReadingsEveryWordApart(benchmark::State& state) {
    const SpeciesRecord species = AllTwenty();
    const std::vector<KotaiWord> words = AllWords();
    for (auto _ : state) {
        const std::vector<Reading> readings = ReadingsAt(species, words, 60, {});
        const std::vector<std::string> meanings = ParameterMeaningLines(readings);
        benchmark::DoNotOptimize(readings.data());
        benchmark::DoNotOptimize(meanings.data());
    }
}
BENCHMARK(BM_ReadingsEveryWordApart)->Unit(benchmark::kMillisecond);

// The plan alone for every level from 1 (a list of observations whose latest
// is at level 0 cannot arise, but it is the most levels there can be).
void BM_NextObservationPlanAllLevels(benchmark::State& state) {
    const SpeciesRecord species = AllTwenty();
    const std::vector<KotaiWord> words = AllWords();
    for (auto _ : state) {
        const ObservationPlan plan = PlanNextObservation(species, words, 0, {});
        benchmark::DoNotOptimize(plan.levels.data());
    }
}
BENCHMARK(BM_NextObservationPlanAllLevels)->Unit(benchmark::kMillisecond);

// Copying every row of that result to the clipboard.
void BM_ClipboardTextAllWords(benchmark::State& state) {
    const SpeciesRecord species = AllTwenty();
    const std::vector<KotaiWord> words = AllWords();
    for (auto _ : state) {
        const std::string text = CandidateClipboardText(words, species, 1, {});
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ClipboardTextAllWords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
