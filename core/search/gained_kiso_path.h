#pragma once
// The base points a creature gained by defeats, along its path: the
// observations taken by level. They are totals since the catch, so they
// only grow as the creature levels up; and a level rises only by battle, so
// between two looks at different levels that carry the same totals, defeats
// may have gone uncounted.

#include "core/search/observation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

// Two observations, next to each other by level, at different levels, and
// with no gained total larger at the higher one.
struct UncountedStretch {
    std::uint16_t from = 0;
    std::uint16_t to = 0;
    friend bool operator==(const UncountedStretch&, const UncountedStretch&) = default;
};
std::vector<UncountedStretch> UncountedStretches(const std::vector<Observation>& observations);

// A total that a row at a higher level carries smaller than a row at a lower
// one: a slip, as totals since the catch never fall. Rows counted from 0.
struct GainedKisoSlip {
    std::size_t row = 0;
    std::size_t lowerRow = 0; // the row at a lower level that carries more
    int stat = 0;             // 0–4: ＨＰ, こうげき, ぼうぎょ, とくしゅ, すばやさ
    std::uint16_t value = 0;
    std::uint16_t lowerValue = 0;
    friend bool operator==(const GainedKisoSlip&, const GainedKisoSlip&) = default;
};
std::vector<GainedKisoSlip> GainedKisoSlips(const std::vector<Observation>& observations);

// What the candidates window cautions when defeats may be uncounted (UTF-8),
// naming the stretches; empty when there are none.
std::string UncountedDefeatsCautionText(const std::vector<Observation>& observations);

// What the program check says before it runs when rows slip (UTF-8), each
// slip with its rows; empty when there are none. The check still runs: the
// player may mean it.
std::string GainedKisoSlipText(const std::vector<Observation>& observations);

} // namespace korvale
