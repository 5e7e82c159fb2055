#pragma once
// Which individual values fit observed parameters: the per-observation
// constants, the per-word test, and the two searches built on them (one
// observation over all words or the shiny words; a list of observations with
// doping, narrowing the candidates pass by pass).

#include "core/catalogue/species_table.h"
#include "core/rules/stat_rules.h"
#include "core/search/observation.h"

#include <cstdint>
#include <vector>

namespace korvale {

// The part of each parameter sum that does not depend on the individual
// value, in the order HP, AT, DF, SA, SD, AG, with the level that made them.
// Held in 64 bits: a field that failed its check can still carry a level or a
// base stat up to 65535 here, and 2 * 65535 * 65535 does not fit in 32 bits.
struct StatConstants {
    std::uint64_t HP = 0;
    std::uint64_t AT = 0;
    std::uint64_t DF = 0;
    std::uint64_t SA = 0;
    std::uint64_t SD = 0;
    std::uint64_t AG = 0;
    std::uint16_t level = 0;
};

// Base levels of one observation; SP serves both SA and SD.
struct KisoLevels {
    std::uint16_t HP = 0;
    std::uint16_t AT = 0;
    std::uint16_t DF = 0;
    std::uint16_t SP = 0;
    std::uint16_t AG = 0;
};

// The base levels of one observation: each dose stands for its base points,
// to which the base points gained by defeats are added; no others are assumed.
KisoLevels DopingKisoLevels(const DopingCounts& doping, const GainedKiso& gained = {});

StatConstants PrepareStatConstants(const SpeciesRecord& species, std::uint16_t level, const KisoLevels& kiso);

// True when all six parameters the word gives equal the observed ones.
bool KotaiWordMatches(KotaiWord word, const StatConstants& constants, const ObservedParameters& observed);

// What a search tells the window while it runs. Calls arrive in this order:
// SetMaximum once; then, for the program check, PassStarted at the start of
// each pass; WordFound for each match the moment it is found; ProgressAt at
// each progress point, after which the window repaints its result list.
class SearchProgress {
  public:
    virtual ~SearchProgress() = default;
    virtual void SetMaximum(int maximum) = 0;
    virtual void PassStarted() {}
    virtual void WordFound(KotaiWord word) = 0;
    virtual void ProgressAt(int position) = 0;
    // False when only the result is wanted: WordFound is then never called,
    // and the check runs without a call for each match (which costs most
    // where every word matches, and more in WebAssembly than natively).
    virtual bool wantsEachWord() const { return true; }
};

// For a caller that shows nothing while the search runs.
class NoSearchProgress final : public SearchProgress {
  public:
    void SetMaximum(int) override {}
    void WordFound(KotaiWord) override {}
    void ProgressAt(int) override {}
    bool wantsEachWord() const override { return false; }
};

// Progress points of the check over all words: after every word w with
// w % 255 == 0, the position being w (258 points, the last at 65535).
inline constexpr int ProgressInterval = 255;

// Every word (in increasing order) or, shiny only, the eight shiny words (in
// table order) whose parameters at `level` without base points equal the
// observed ones. Shiny progress is the table index just tried.
std::vector<KotaiWord> ParameterCheck(const SpeciesRecord& species, std::uint16_t level,
                                      const ObservedParameters& observed, bool shinyOnly,
                                      SearchProgress& progress);

// The words, in increasing order, that match every entry, each with the base
// levels its doping counts and base points gained give. One pass per entry over the survivors of the
// passes before; passes still run, empty, once no candidate is left, so the
// progress always ends at the number of entries.
std::vector<KotaiWord> ProgramCheck(const SpeciesRecord& species, const std::vector<Observation>& entries,
                                    SearchProgress& progress);

} // namespace korvale
