#pragma once
// The stat table file: every species' six parameters at the entered level,
// individual values and base points, as Shift-JIS text with CR LF line ends.

#include "core/catalogue/species_table.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace korvale {

// The five values of one kind (individual values, base points or base levels)
// as the parameter page enters them, in the order the file lists them.
struct StatFields {
    std::uint16_t HP = 0;
    std::uint16_t AT = 0;
    std::uint16_t DF = 0;
    std::uint16_t SP = 0;
    std::uint16_t AG = 0;
};

// What the table is computed from. kotai.HP is the derived HP individual value
// and kisoLevel holds the base levels of kisoPoints.
struct StatTableValues {
    std::uint16_t level = 0;
    StatFields kotai;
    StatFields kisoPoints;
    StatFields kisoLevel;
};

// Derives the HP individual value and the five base levels from the entered values
// (kotai.HP is ignored).
StatTableValues MakeStatTableValues(std::uint16_t level, const StatFields& kotai,
                                    const StatFields& kisoPoints);

// The file's exact bytes: the twelve head lines, then one line for each of the
// first `count` records of the table in table order. `sortName` is UTF-8 (an
// entry of SortNameTable); the record names are already Shift-JIS.
std::string WriteStatTable(const StatTableValues& values, std::string_view sortName,
                           const SpeciesTable& table, int count);

} // namespace korvale
