/*
 * Scales a stat to its bar length in integers: value 200 of maximum 200 gives scale 78 and length
 * 256.
 */
#include "core/catalogue/graph_bar.h"

namespace korvale {

std::int32_t GraphBarLength(std::uint16_t value, std::uint16_t maximum) {
    const std::int32_t scale = static_cast<std::int32_t>(maximum) * 100 / 255;
    if (scale == 0)
        return 0;
    return static_cast<std::int32_t>(value) * 100 / scale;
}

} // namespace korvale
