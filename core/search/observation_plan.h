#pragma once
// The next observation, planned: at each coming level, what one look at all
// six parameters can show of the remaining candidates, and what each possible
// reading leaves. A look reads the six parameters at once, and the ＨＰ
// parameter also carries the low bit of the four other values, so the
// candidates are grouped by the whole reading rather than value by value.

#include "core/catalogue/species_table.h"
#include "core/planner/kiso_sum.h"
#include "core/search/individual_search.h"
#include "core/search/observation.h"
#include "core/search/split_level.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvale {

// What a look at one level can tell.
struct LevelOutlook {
    std::uint16_t level = 0;
    std::uint32_t readings = 0;  // different readings the candidates can give
    std::uint32_t worstLeft = 0; // the most candidates one reading leaves
    // Candidates left on average, each candidate as likely as any other to be
    // the creature: the sum of the squared group sizes over the candidate count.
    double meanLeft = 0;
};

struct ObservationPlan {
    std::size_t candidates = 0;
    // Every level from the one after the latest observation up to 100, in order.
    std::vector<LevelOutlook> levels;
    // The lowest of those levels at which every reading leaves one candidate.
    std::optional<std::uint16_t> settlesAll;
    // The lowest at which some reading leaves fewer than all candidates.
    std::optional<std::uint16_t> firstNarrowing;

    // The creature passes through every level and each can be read: per
    // level, as `levels`, what the readings of every level from the next one
    // up to it tell together (`readings` counting the different sequences).
    std::vector<LevelOutlook> everyLevel;
    // The lowest level by which every candidate is settled, read that way.
    std::optional<std::uint16_t> settlesAllEveryLevel;

    // Per individual value (in KotaiStatOrder), the levels at which one look
    // parts its values and settles it. The six parameters are read together,
    // as above: a value can be told apart by its own parameter (とくしゅ by
    // とくこう or とくぼう) and by the others, since the ＨＰ parameter carries
    // the low bits of the four values and the candidates need not hold every
    // combination. So no value is settled later than `settlesAll`. Filled for
    // any candidates, even when there is no level to plan.
    std::array<SplitLevels, 5> splits;
};

// The plan for `words` (distinct candidates, any order) of `species`, looked
// at after `latestLevel` with the base levels `kiso`. Nothing to plan for no
// candidates or a latest level of 100 or more.
ObservationPlan PlanNextObservation(const SpeciesRecord& species, const std::vector<KotaiWord>& words,
                                    std::uint16_t latestLevel, const KisoLevels& kiso);

// One possible reading at a level and the candidates it leaves, in increasing order.
struct Reading {
    ObservedParameters parameters;
    std::vector<KotaiWord> words;
};

// Every reading `words` can give at `level`, ordered by the parameters in the
// order ＨＰ, こうげき, ぼうぎょ, とくこう, とくぼう, すばやさ.
std::vector<Reading> ReadingsAt(const SpeciesRecord& species, const std::vector<KotaiWord>& words,
                                std::uint16_t level, const KisoLevels& kiso);

// The base levels at the next look: the doping of the latest observation plus
// the base points the defeats before it add. Base points stop at 65535, as
// the game keeps them in 16 bits.
KisoLevels KisoLevelsWithDefeats(const DopingCounts& doping, const KisoTotals& defeats);

} // namespace korvale
