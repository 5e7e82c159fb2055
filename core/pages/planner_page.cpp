/*
 * Prepares the planner's figures as label texts: defeats needed per stat for one species, and the
 * summed base points of a defeat list. SumDefeatRows does the adding and words the warning;
 * SumDefeatList turns its numbers into text and passes the warning on.
 */
#include "core/pages/planner_page.h"

#include "core/rules/stat_rules.h"

namespace korvale {

namespace {

std::string CountText(std::optional<std::int32_t> count) {
    return count ? std::to_string(*count) : std::string("－");
}

} // namespace

std::array<DefeatCountRow, 5> DefeatCountRows(const SpeciesRecord& r) {
    const std::uint16_t bases[] = {r.HP, r.AT, r.DF, r.SA, r.AG};
    std::array<DefeatCountRow, 5> rows;
    // KisoDefeatCount rounds up, since a part of a defeat is not possible: a target of 100 at base
    // 30 takes 4. A base of 0 has no count and shows the dash.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = {CountText(KisoDefeatCount(KisoPointsToMaxLevel, bases[i])),
                   CountText(KisoDefeatCount(KisoPointsToMaxLevelDoped, bases[i]))};
    return rows;
}

DefeatListSum SumDefeatRows(const std::vector<std::string>& rows, const SpeciesTable& table) {
    DefeatListSum out{SumKisoList(rows, table), {}};
    // A list kept from another species file names species this one lacks:
    // totals that leave them out would read as a result.
    if (const int unknown = UnknownKisoRows(rows, table); unknown > 0)
        out.message = "基礎ポイント計算リストの " + std::to_string(unknown) +
                      " 行は、読みこんでいるケルナドデータにないケルナドのため合計に入っていません";
    return out;
}

DefeatListTotals SumDefeatList(const std::vector<std::string>& rows, const SpeciesTable& table) {
    const DefeatListSum sum = SumDefeatRows(rows, table);
    const KisoTotals& t = sum.totals;
    DefeatListTotals out;
    out.totals = {std::to_string(t.HP), std::to_string(t.AT), std::to_string(t.DF), std::to_string(t.SP),
                  std::to_string(t.AG)};
    out.message = sum.message;
    return out;
}

} // namespace korvale
