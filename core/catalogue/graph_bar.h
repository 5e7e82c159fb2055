#pragma once
// The length of one base-stat bar, scaled so that the column's maximum fills
// the 255 painted pixels of its box (or a little more, since the scale truncates).

#include <cstdint>

namespace korvale {

// (value * 100) / ((maximum * 100) / 255), truncating. For a maximum of 0, 1 or
// 2 the scale would be zero: the result is then 0, that is no bar.
std::int32_t GraphBarLength(std::uint16_t value, std::uint16_t maximum);

} // namespace korvale
