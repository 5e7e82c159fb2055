#pragma once
// The ten orders of the species list. The sort moves whole records inside the
// table, so that row i of the list keeps showing record i after a rebuild.

#include "core/catalogue/sort_names.h"
#include "core/catalogue/species_table.h"

#include <functional>
#include <span>

namespace korvale {

// True when record `a`, standing before record `b`, is out of order.
bool SpeciesOutOfOrder(const SpeciesRecord& a, const SpeciesRecord& b, SortOrder order);

// Shell sort with the gaps 1, 4, 13, 40, 121, ... chosen by the record count,
// scanning and swapping pairwise. It is not stable: records that no comparison
// separates end where exactly these steps put them, which users have come to
// rely on, so it must not be replaced by a library sort. `onPass`, when given,
// is told each gap before its pass.
void ShellSortSpecies(std::span<SpeciesRecord> records, SortOrder order,
                      const std::function<void(int gap)>& onPass = {});

// Sorts the loaded records of the table by `order`; the maxima stay as they are.
void SortSpeciesTable(SpeciesTable& table, SortOrder order);

} // namespace korvale
