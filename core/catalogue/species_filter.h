#pragma once
// The species list narrowed to what a player types: a number ("12", "012",
// "No.12") or part of a name, typed in hiragana or katakana, in full- or
// half-width letters and digits alike.

#include "core/catalogue/species_table.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// The text as the filter compares it: spaces around it gone, full-width
// letters, digits and signs half-width, Latin letters small, hiragana as
// katakana (UTF-8 in, UTF-8 out).
std::string SpeciesSearchKey(std::string_view utf8);

// Whether the display name ("012 データ", UTF-8) answers the query. A query of
// digits names numbers: "012" that one, "12" also 120 to 129, "1" every number
// that starts with 1. Any other query is looked for in the name. An empty
// query answers every species.
bool SpeciesAnswers(std::string_view displayNameUtf8, std::string_view queryUtf8);

// The rows of the table, in its order, whose species answer the query.
std::vector<int> SpeciesRowsAnswering(const SpeciesTable& table, std::string_view queryUtf8);

} // namespace korvale
