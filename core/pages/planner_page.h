#pragma once
// The base-point planner apart from any face: the defeat counts of the
// selected species row by row, and the defeat list's totals with what the
// page says about rows that name no species.

#include "core/catalogue/species_table.h"
#include "core/planner/kiso_sum.h"

#include <array>
#include <string>
#include <vector>

namespace korvale {

// One stat row: defeats to the highest base level, without and after full
// doping, as the labels show them ("－" where the base stat is 0).
struct DefeatCountRow {
    std::string plain;
    std::string doped;
};

// HP, こうげき, ぼうぎょ, とくしゅ, すばやさ; the とくしゅ row follows the
// とくこう base stat.
std::array<DefeatCountRow, 5> DefeatCountRows(const SpeciesRecord& species);

struct DefeatListTotals {
    std::array<std::string, 5> totals; // HP AT DF SP AG, as the labels show them
    // Empty, or a warning that rows named no species and were left out.
    std::string message;
};

// The hint of a defeat row that names no species of the table (a row kept
// from another species file): shown with the row, which no total counts.
inline constexpr const char* UnknownDefeatRowHint =
    "読みこんでいるケルナドデータにないケルナドです（合計に入りません）";

// `rows` are the list's rows as Shift-JIS bytes.
DefeatListTotals SumDefeatList(const std::vector<std::string>& rows, const SpeciesTable& table);

// The same totals as numbers, for the gained base points an observation
// takes from the list, with the same warning.
struct DefeatListSum {
    KisoTotals totals;
    std::string message;
};
DefeatListSum SumDefeatRows(const std::vector<std::string>& rows, const SpeciesTable& table);

} // namespace korvale
