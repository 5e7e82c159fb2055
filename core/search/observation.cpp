#include "core/search/observation.h"

#include <array>
#include <cstdio>

namespace korvale {

std::string FormatObservationRow(const Observation& e) {
    // Room for seventeen five-digit values and their separators.
    char row[160];
    int n = std::snprintf(row, sizeof row, "%3hu %3hu %3hu %3hu %3hu %3hu %3hu %2hu %2hu %2hu %2hu %2hu",
                          e.level, e.observed.HP, e.observed.AT, e.observed.DF, e.observed.SA, e.observed.SD,
                          e.observed.AG, e.doping.HP, e.doping.AT, e.doping.DF, e.doping.SP, e.doping.AG);
    if (e.gained.any())
        n += std::snprintf(row + n, sizeof row - static_cast<std::size_t>(n), " %5hu %5hu %5hu %5hu %5hu",
                           e.gained.HP, e.gained.AT, e.gained.DF, e.gained.SP, e.gained.AG);
    return std::string(row, static_cast<std::size_t>(n));
}

Observation ParseObservationRow(std::string_view row) {
    std::array<std::uint16_t, 17> fields{};
    std::size_t pos = 0;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        while (pos < row.size() && (row[pos] == ' ' || (row[pos] >= '\t' && row[pos] <= '\r')))
            ++pos;
        const std::size_t width = field < 7 ? 3 : field < 12 ? 2 : 5;
        std::size_t digits = 0;
        unsigned value = 0;
        while (digits < width && pos < row.size() && row[pos] >= '0' && row[pos] <= '9') {
            value = value * 10 + static_cast<unsigned>(row[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0)
            break;
        fields[field] = static_cast<std::uint16_t>(value);
    }
    Observation e;
    e.level = fields[0];
    e.observed = {fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
    e.doping = {fields[7], fields[8], fields[9], fields[10], fields[11]};
    e.gained = {fields[12], fields[13], fields[14], fields[15], fields[16]};
    return e;
}

const Observation* LatestObservation(const std::vector<Observation>& entries) {
    const Observation* latest = nullptr;
    for (const Observation& e : entries)
        if (!latest || e.level >= latest->level)
            latest = &e;
    return latest;
}

} // namespace korvale
