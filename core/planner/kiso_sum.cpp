#include "core/planner/kiso_sum.h"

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

// The leading number of a row as "%d" reads it: leading white space, an
// optional sign, decimal digits. No digits give no number. Values far outside
// any OldNo are clamped, which keeps them outside it without overflow.
std::optional<std::int64_t> ReadLeadingNumber(std::string_view text) {
    std::size_t i = 0;
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t Clamp = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    bool anyDigit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        anyDigit = true;
        if (value < Clamp)
            value = value * 10 + (text[i] - '0');
    }
    if (!anyDigit)
        return std::nullopt;
    return negative ? -value : value;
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
