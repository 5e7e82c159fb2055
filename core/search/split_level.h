#pragma once
// Where to look next: for each individual value the candidates leave open,
// the lowest level at which one more observation tells some of its values
// apart, and the lowest at which it tells all of them apart (found with the
// plan of the next observation); with the sentences the result page shows.

#include "core/catalogue/species_table.h"
#include "core/search/individual_search.h"
#include "core/search/observation.h"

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
    // The lowest level above the last one at which a look tells some of the
    // values from the others: its readings fall into more than one group of
    // values. None when no level up to 100 does, or fewer than two values remain.
    std::optional<std::uint16_t> firstSplit;
    // Those groups at firstSplit, each a mask, ordered by their smallest
    // value: values joined, directly or through others, by a reading that
    // some candidate with each of them can give.
    std::vector<std::uint16_t> groups;
    // The lowest level above the last one at which no reading leaves two of
    // the values: a look there settles this value whatever it shows.
    std::optional<std::uint16_t> allApart;
    // The value's own parameter alone (とくしゅ: とくこう and とくぼう) does not
    // part the values so at that level: the others must be read with it.
    bool firstSplitNeedsOthers = false;
    bool allApartNeedsOthers = false;
};

// Marks each claim of `splits` that the value's own parameter alone cannot
// make, at the base levels `kiso`.
void MarkClaimsNeedingOtherParameters(std::array<SplitLevels, 5>& splits, const SpeciesRecord& species,
                                      const KisoLevels& kiso);

// One line per individual value (UTF-8), for example
// "こうげき: Lv 23 で 12・13 と 14・15 に分かれます / Lv 41 ですべて区別できます"
// (a claim that needs the other parameters says so after it),
// "こうげき: 15 に決まっています", "こうげき: Lv 100 までに区別できるレベルはありません".
std::string SplitLevelsText(const SplitLevels& split);

// What the levels assume of the next observation (UTF-8): the doping, which
// is the latest observation's (made at `latestLevel`) when `dopingOfLatest`,
// else the largest count per stat over the observations; the base points the
// latest observation carries as gained by defeats; and the defeats still to
// come when they are counted in; no other base points. All 0 for the
// parameter check.
std::string SplitAssumptionText(const DopingCounts& doping, std::uint16_t latestLevel,
                                const GainedKiso& gained = {}, bool defeatsAdded = false,
                                bool dopingOfLatest = true);

} // namespace korvale
