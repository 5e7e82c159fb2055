#pragma once
// Base points earned by defeating other creatures: how many defeats of one
// species bring a stat to the highest base level, and what a list of defeats
// adds up to.

#include "core/catalogue/species_table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// The smallest n with n * base >= target (target is one of the base-point
// targets, so not negative). A base stat of 0 never reaches it: no value.
std::optional<std::int32_t> KisoDefeatCount(std::int32_t target, std::uint16_t base);

// Base points per stat row. The とくしゅ row is fed by the とくこう base stat;
// とくぼう plays no part. Held in 64 bits so that no list length overflows them.
struct KisoTotals {
    std::int64_t HP = 0;
    std::int64_t AT = 0;
    std::int64_t DF = 0;
    std::int64_t SP = 0;
    std::int64_t AG = 0;
    friend bool operator==(const KisoTotals&, const KisoTotals&) = default;
};

// Adds up the base stats of every defeat row. Each row (Shift-JIS bytes, a
// display name "%03d %s") names its species by the leading number, read as
// "%d" reads it, and the name after it: of the records with that OldNo, the
// first in the table's current order with that name supplies the stats, so a
// re-sort between adding and adding up changes nothing, and a row kept from
// another species file counts no other species. A row of a number alone takes
// the first record with it. A row that names no record adds nothing.
KisoTotals SumKisoList(const std::vector<std::string>& rows, const SpeciesTable& table);

// Whether a row names a record of the table, and how many rows name none
// (rows of another species file, say): SumKisoList passes them over.
bool KisoRowKnown(std::string_view row, const SpeciesTable& table);
int UnknownKisoRows(const std::vector<std::string>& rows, const SpeciesTable& table);

} // namespace korvale
