// Explaining the candidates after a check, in the worst case of every word
// remaining at level 1, for the shipped species where that takes longest:
// the per-stat summary, the plan of every coming level with the levels that
// part each value, and their sentences; the plan with the readings at the
// next level; and the clipboard text of every word.

#include "core/catalogue/species_table.h"
#include "core/pages/candidates_page.h"
#include "core/pages/check_conditions.h"
#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"
#include "core/search/observation_plan.h"
#include "core/search/observation_plan_text.h"
#include "core/search/split_level.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace korvale;

namespace {

// Of the 38 shipped species whose parameters at level 1 are the same for
// every word (so a check there leaves all 65536), the one whose whole
// analysis below takes longest, found by timing each of them: No. 168, with
// No. 85 and No. 202 within 2 % of it in time and in instructions.
// No. 14 was the slowest, about 1.14 times a made-up species with every base
// stat 20, until the levels read together were counted by their joint
// classes and more levels were known to part every word.
SpeciesRecord SlowestShippedSpecies() {
    const SpeciesFileResult loaded = LoadSpeciesFile(KORVALE_SOURCE_ROOT "/data/korvale.dat");
    if (loaded.ok)
        for (const SpeciesRecord& r : loaded.table.records)
            if (r.OldNo == 168)
                return r;
    std::fprintf(stderr, "candidates_bench: no species No. 168 in data/korvale.dat\n");
    std::exit(1);
}

const SpeciesRecord& Species() {
    static const SpeciesRecord species = SlowestShippedSpecies();
    return species;
}

std::vector<KotaiWord> AllWords() {
    std::vector<KotaiWord> words(0x10000);
    for (std::size_t w = 0; w < words.size(); ++w)
        words[w] = static_cast<KotaiWord>(w);
    return words;
}

// The whole analysis 候補の内訳 shows after a check, as the window and the
// page compute it: five summary lines, the plan of every coming level (one
// look and every level on the way) with the levels that part each value and
// the claims that need the other parameters, their sentences and the level table.
void BM_CandidatesExplainedAllWords(benchmark::State& state) {
    const SpeciesRecord& species = Species();
    const std::vector<KotaiWord> words = AllWords();
    const std::optional<CheckConditions> conditions = ParameterCheckConditions(&species, "1");
    for (auto _ : state) {
        const CandidatesPage page("パラメータチェック", conditions, words, {}, false);
        benchmark::DoNotOptimize(page.planText().data());
    }
}
BENCHMARK(BM_CandidatesExplainedAllWords)->Unit(benchmark::kMillisecond);

// What the candidates window plans after that check: every level from 2 to
// 100, the readings at Lv 2 with the words each leaves, and what each
// parameter value would say. Level 1 is the latest observation, as when a
// creature just caught is checked.
void BM_NextObservationAllWords(benchmark::State& state) {
    const SpeciesRecord& species = Species();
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
    const SpeciesRecord& species = Species();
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
    const SpeciesRecord& species = Species();
    const std::vector<KotaiWord> words = AllWords();
    for (auto _ : state) {
        const ObservationPlan plan = PlanNextObservation(species, words, 0, {});
        benchmark::DoNotOptimize(plan.levels.data());
    }
}
BENCHMARK(BM_NextObservationPlanAllLevels)->Unit(benchmark::kMillisecond);

// Copying every row of that result to the clipboard.
void BM_ClipboardTextAllWords(benchmark::State& state) {
    const SpeciesRecord& species = Species();
    const std::vector<KotaiWord> words = AllWords();
    for (auto _ : state) {
        const std::string text = CandidateClipboardText(words, species, 1, {});
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_ClipboardTextAllWords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
