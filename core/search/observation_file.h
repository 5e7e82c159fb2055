#pragma once
// The observation list as a file: one observation per line, read strictly and
// stored as the list writes it.

#include "core/catalogue/species_table.h"
#include "core/files/list_file.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// A line is an observation when it holds twelve (or seventeen) decimal numbers
// separated by blanks (spaces or tabs, any number of them): the level
// (1 to 100), the six parameters (1 to 999) and the five doping counts (0 to
// 10), in the order of the list's row, and then, when the creature defeated
// others before it, five more: the base points gained (HP AT DF SP AG, 0 to
// 65535). Hand-typed spacing is accepted; the row
// is stored as FormatObservationRow writes it, so that it matches rows added by
// the button.
ListRowReading ReadObservationRow(std::string_view line);

// The first line that is not blank may name the species the observations
// belong to, as the species list shows it ("012 ナマエ": a number and a name,
// nothing else). A line of a number and a word that is all digits ("001 5",
// a name the data file allows) is such a line when the number is one of
// `table`, and an observation row otherwise. The line must name a species of
// `table` (number and name, as a defeat row does); the file is refused
// otherwise, since its observations would be checked against the wrong
// species. The result's `species` is that record's display name; a file
// without such a line names none.
ListFileResult ReadObservationFile(std::string_view bytes, const SpeciesTable& table);

// The file of `rows`: the species line first (when `species` is given), then the rows.
std::string ObservationFileBytes(const std::vector<std::string>& rows, const SpeciesRecord* species);

} // namespace korvale
