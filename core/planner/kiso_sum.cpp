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

// The first record of each OldNo in the current order, found once for the
// whole list instead of once per row.
class RecordsByNumber {
  public:
    explicit RecordsByNumber(const SpeciesTable& table) : table_(table) {
        firstOf_.fill(NoRecord);
        for (int i = table.SpeciesCount() - 1; i >= 0; --i)
            firstOf_[table.records[static_cast<std::size_t>(i)].OldNo] = i;
    }

    // The record a row names by its leading number; null for none.
    const SpeciesRecord* recordOf(std::string_view row) const {
        const std::optional<std::int64_t> number = ReadLeadingNumber(row);
        if (!number || *number < 0 || *number >= static_cast<std::int64_t>(firstOf_.size()))
            return nullptr;
        const int index = firstOf_[static_cast<std::size_t>(*number)];
        return index == NoRecord ? nullptr : &table_.records[static_cast<std::size_t>(index)];
    }

  private:
    static constexpr int NoRecord = -1;
    const SpeciesTable& table_;
    std::array<int, std::numeric_limits<std::uint8_t>::max() + 1> firstOf_;
};

} // namespace

KisoTotals SumKisoList(const std::vector<std::string>& rows, const SpeciesTable& table) {
    const RecordsByNumber records(table);
    KisoTotals totals;
    for (const std::string& row : rows) {
        const SpeciesRecord* r = records.recordOf(row);
        if (!r)
            continue;
        totals.HP += r->HP;
        totals.AT += r->AT;
        totals.DF += r->DF;
        totals.SP += r->SA;
        totals.AG += r->AG;
    }
    return totals;
}

int UnknownKisoRows(const std::vector<std::string>& rows, const SpeciesTable& table) {
    const RecordsByNumber records(table);
    int unknown = 0;
    for (const std::string& row : rows)
        unknown += records.recordOf(row) ? 0 : 1;
    return unknown;
}

} // namespace korvale
