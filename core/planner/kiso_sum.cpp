#include "core/planner/kiso_sum.h"

#include "core/text/number_text.h"

#include <array>
#include <limits>

namespace korvale {

std::optional<std::int32_t> KisoDefeatCount(std::int32_t target, std::uint16_t base) {
    if (base == 0)
        return std::nullopt;
    const std::int32_t quotient = target / base;
    return target % base == 0 ? quotient : quotient + 1;
}

namespace {

// The leading number of a row as "%d" reads it. No digits give no number.
// Values far outside any OldNo stop growing, which keeps them outside it
// without overflow.
std::optional<std::int64_t> ReadLeadingNumber(std::string_view text) {
    const LeadingNumber number = ScanLeadingNumber(text, 10);
    if (!number.anyDigit)
        return std::nullopt;
    return number.negative ? -number.magnitude : number.magnitude;
}

} // namespace

KisoTotals SumKisoList(const std::vector<std::string>& rows, const SpeciesTable& table) {
    // The first record of each OldNo in the current order, found once for the
    // whole list instead of once per row.
    constexpr int NoRecord = -1;
    std::array<int, std::numeric_limits<std::uint8_t>::max() + 1> firstOf;
    firstOf.fill(NoRecord);
    for (int i = table.SpeciesCount() - 1; i >= 0; --i)
        firstOf[table.records[static_cast<std::size_t>(i)].OldNo] = i;

    KisoTotals totals;
    for (const std::string& row : rows) {
        const std::optional<std::int64_t> number = ReadLeadingNumber(row);
        if (!number || *number < 0 || *number >= static_cast<std::int64_t>(firstOf.size()))
            continue;
        const int index = firstOf[static_cast<std::size_t>(*number)];
        if (index == NoRecord)
            continue;
        const SpeciesRecord& r = table.records[static_cast<std::size_t>(index)];
        totals.HP += r.HP;
        totals.AT += r.AT;
        totals.DF += r.DF;
        totals.SP += r.SA;
        totals.AG += r.AG;
    }
    return totals;
}

} // namespace korvale
