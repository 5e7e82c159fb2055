#pragma once
// One observation of the program check and its list-row text, which is the
// only place the observation is kept.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// Observed parameters in the order HP, AT, DF, SA, SD, AG.
struct ObservedParameters {
    std::uint16_t HP = 0;
    std::uint16_t AT = 0;
    std::uint16_t DF = 0;
    std::uint16_t SA = 0;
    std::uint16_t SD = 0;
    std::uint16_t AG = 0;
    friend bool operator==(const ObservedParameters&, const ObservedParameters&) = default;
};

// Doses taken per stat; SP serves both SA and SD.
struct DopingCounts {
    std::uint16_t HP = 0;
    std::uint16_t AT = 0;
    std::uint16_t DF = 0;
    std::uint16_t SP = 0;
    std::uint16_t AG = 0;
    friend bool operator==(const DopingCounts&, const DopingCounts&) = default;
};

// Base points gained by defeating creatures before the observation, besides
// the doping; SP serves both SA and SD. Like the doses, they only add up.
struct GainedKiso {
    std::uint16_t HP = 0;
    std::uint16_t AT = 0;
    std::uint16_t DF = 0;
    std::uint16_t SP = 0;
    std::uint16_t AG = 0;
    bool any() const { return HP || AT || DF || SP || AG; }
    friend bool operator==(const GainedKiso&, const GainedKiso&) = default;
};

struct Observation {
    std::uint16_t level = 0;
    ObservedParameters observed;
    DopingCounts doping;
    GainedKiso gained;
    friend bool operator==(const Observation&, const Observation&) = default;
};

// "%3hu %3hu %3hu %3hu %3hu %3hu %3hu %2hu %2hu %2hu %2hu %2hu": 42 characters
// for values in their expected ranges, wider when a value does not fit. Base
// points gained follow as " %5hu" five times, only when there are any, so a
// row without them is the row it always was.
std::string FormatObservationRow(const Observation& entry);

// Reads a row back field by field as the same format scans it: blanks
// skipped, then at most 3 (level, parameters), 2 (doping) or 5 (base points
// gained) digits. Reading stops at the first field without a digit; that
// field and all after it are 0. Nothing outside `row` is read.
Observation ParseObservationRow(std::string_view row);

// The observation the creature is now at: the one with the highest level,
// the later row of those that share it. Rows stay in the order they were
// added, so a row deleted and added again moves to the end though the
// creature has left its level behind. Null for no entries.
const Observation* LatestObservation(const std::vector<Observation>& entries);

} // namespace korvale
