#pragma once
// What a result list's rows are explained from: the species, level and
// doping of the check that filled it, and the texts the rows then give (the
// tool tip of a row, the copied rows).

#include "core/catalogue/species_table.h"
#include "core/planner/kiso_sum.h"
#include "core/rules/stat_rules.h"
#include "core/search/individual_search.h"
#include "core/search/observation.h"

#include <optional>
#include <string>
#include <vector>

namespace korvale {

struct CheckConditions {
    SpeciesRecord species;
    std::uint16_t level = 0;
    // None for the parameter check. For a program check the largest count
    // per stat over all rows, since doses only add up.
    DopingCounts doping;
    // The program check's latest observation carries exactly these doses.
    bool dopingOfLatest = true;
    // What the latest observation carries, as that row says.
    GainedKiso gained;
    // Some observation carries base points gained by defeats.
    bool anyGained = false;
    // UTF-8: what would make the result wrong unsaid, or empty.
    std::string caution;

    KisoLevels kiso() const { return DopingKisoLevels(doping, gained); }
    // With the base points of `defeats` still to come before the next look.
    KisoLevels kisoWithDefeats(const KisoTotals& defeats) const;
};

// The parameter check: the level field's text (UTF-8) as the check reads it.
std::optional<CheckConditions> ParameterCheckConditions(const SpeciesRecord* species,
                                                        std::string_view levelText);

// A program check is explained from where the creature is now: the
// observation at the highest level, whatever the row order, with the base
// points gained that its row carries, and the largest doping count per stat
// over all rows.
std::optional<CheckConditions> ProgramCheckConditions(const SpeciesRecord* species,
                                                      const std::vector<Observation>& observations);

// A result row's tool tip (UTF-8): the word's individual values, the six
// parameters they give under the conditions, and the doping when there is any.
std::string ResultRowToolTip(KotaiWord word, const CheckConditions& conditions);

// The rows as tab-separated text for a spreadsheet (UTF-8).
std::string ResultRowsCopyText(const std::vector<KotaiWord>& words, const CheckConditions& conditions);

} // namespace korvale
