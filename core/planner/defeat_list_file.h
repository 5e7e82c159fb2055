#pragma once
// The defeat list as a file: one species per line, each named as the species
// list shows it.

#include "core/catalogue/species_table.h"
#include "core/files/list_file.h"

#include <string_view>

namespace korvale {

// A line is a defeat when it holds a number and a name separated by blanks
// (spaces or tabs) and nothing else, the number being the OldNo of a record of
// `table` (leading zeros optional: "1" and "001" are the same) and the name
// that record's name (its bytes, or its characters where code page 932 gives
// a character two codes). The name must match so that a mistyped number cannot
// silently count another species. The row is stored as that record's display
// name, so that it matches rows added by the button.
ListRowReading ReadDefeatRow(std::string_view line, const SpeciesTable& table);

ListFileResult ReadDefeatListFile(std::string_view bytes, const SpeciesTable& table);

} // namespace korvale
