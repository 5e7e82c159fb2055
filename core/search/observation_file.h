#pragma once
// The observation list as a file: one observation per line, read strictly and
// stored as the list writes it.

#include "core/files/list_file.h"

#include <string_view>

namespace korvale {

// A line is an observation when it holds exactly twelve decimal numbers
// separated by blanks (spaces or tabs, any number of them): the level
// (1 to 100), the six parameters (1 to 999) and the five doping counts (0 to
// 10), in the order of the list's row. Hand-typed spacing is accepted; the row
// is stored as FormatProgramEntry writes it, so that it matches rows added by
// the button.
ListRowReading ReadObservationRow(std::string_view line);

ListFileResult ReadObservationFile(std::string_view bytes);

} // namespace korvale
