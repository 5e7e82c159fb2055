#include "core/planner/kiso_sum.h"

#include "core/text/number_text.h"

#include <array>
#include <limits>
#include <vector>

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

// The part of a row after its number and the blanks that follow: the name.
std::string_view NamePart(std::string_view row) {
    std::size_t i = ScanLeadingNumber(row, 10).end;
    while (i < row.size() && (row[i] == ' ' || row[i] == '\t'))
        ++i;
    return row.substr(i);
}

// The records of each OldNo in the current order, found once for the whole
// list instead of once per row.
class RecordsByNumber {
  public:
    explicit RecordsByNumber(const SpeciesTable& table) : table_(table) {
        for (int i = 0; i < table.SpeciesCount(); ++i)
            byNumber_[table.records[static_cast<std::size_t>(i)].OldNo].push_back(i);
    }

    // The record a row names. A row keeps the species it was made of, number
    // and name: of the records with its number, the first in the current
    // order with its name, so that a row of another species file names none
    // rather than another species. A row of a number alone takes the first
    // with that number. Null for none.
    const SpeciesRecord* recordOf(std::string_view row) const {
        const std::optional<std::int64_t> number = ReadLeadingNumber(row);
        if (!number || *number < 0 || *number >= static_cast<std::int64_t>(byNumber_.size()))
            return nullptr;
        const std::string_view name = NamePart(row);
        for (int index : byNumber_[static_cast<std::size_t>(*number)]) {
            const SpeciesRecord& r = table_.records[static_cast<std::size_t>(index)];
            if (name.empty() || NamePart(r.name()) == name)
                return &r;
        }
        return nullptr;
    }

  private:
    const SpeciesTable& table_;
    std::array<std::vector<int>, std::numeric_limits<std::uint8_t>::max() + 1> byNumber_;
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

bool KisoRowKnown(std::string_view row, const SpeciesTable& table) {
    return RecordsByNumber(table).recordOf(row) != nullptr;
}

int UnknownKisoRows(const std::vector<std::string>& rows, const SpeciesTable& table) {
    const RecordsByNumber records(table);
    int unknown = 0;
    for (const std::string& row : rows)
        unknown += records.recordOf(row) ? 0 : 1;
    return unknown;
}

} // namespace korvale
