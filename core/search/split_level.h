#pragma once
// Where to look next: for each individual value the candidates leave open,
// the lowest level at which one more observation tells some of its values
// apart, and the lowest at which it tells all of them apart; with the
// sentences the result page shows.

#include "core/catalogue/species_table.h"
#include "core/search/candidate_summary.h"
#include "core/search/individual_search.h"
#include "core/search/program_entry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvale {

inline constexpr std::uint16_t HighestLevel = 100;

struct SplitLevels {
    StatCode stat = StatCode::AT;
    std::uint16_t values = 0; // the remaining values, bit v for value v
    // The lowest level above the last one at which two of the values give
    // different parameters; none when no level up to 100 does, or fewer than
    // two values remain.
    std::optional<std::uint16_t> firstSplit;
    // The values at firstSplit that give the same parameters, each a mask,
    // ordered by their smallest value.
    std::vector<std::uint16_t> groups;
    // The lowest level above the last one at which every value gives
    // parameters of its own.
    std::optional<std::uint16_t> allApart;
};

// For each individual value of the summary (in KotaiStatOrder), the levels
// above `lastLevel` up to 100 at which a new observation of `species` with the
// base levels `kiso` splits its remaining values. A value is told apart by its
// own parameter; とくしゅ by とくこう or とくぼう, whichever differs; the
// derived HP value by the HP parameter.
std::array<SplitLevels, 5> FindSplitLevels(const SpeciesRecord& species, const CandidateSummary& summary,
                                           std::uint16_t lastLevel, const KisoLevels& kiso);

// One line per individual value (UTF-8), for example
// "こうげき: Lv 23 で 12・13 と 14・15 に分かれます / Lv 41 ですべて区別できます",
// "こうげき: 15 に決まっています", "こうげき: Lv 100 までに区別できるレベルはありません".
std::string SplitLevelsText(const SplitLevels& split);

// What the levels assume of the next observation (UTF-8): the doping of the
// latest observation, made at `latestLevel`, the base points the observations
// carry as gained by defeats, and the defeats still to come when they are
// counted in; no other base points. All 0 for the parameter check.
std::string SplitAssumptionText(const DopingCounts& latestDoping, std::uint16_t latestLevel,
                                const GainedKiso& gained = {}, bool defeatsAdded = false);

} // namespace korvale
