/*
 * Pins the integer length of a bar for a value against its column's maximum, and the maxima too
 * small to draw one.
 */
#include "core/catalogue/graph_bar.h"

#include <gtest/gtest.h>

namespace korvale {
namespace {

TEST(GraphBar, ScalesAgainstTheColumnMaximum) {
    struct Case {
        int value;
        int maximum;
        int length;
    };
    // The lengths agree with value * 100 / (maximum * 100 / 255), cut to a whole number at each
    // division: 254 of 254 gives 25400 / 99 = 256, so a full bar can exceed 255.
    const Case cases[] = {
        {45, 255, 45},
        {255, 255, 255},
        {0, 255, 0},
        {250, 250, 255},
        {100, 250, 102},
        {254, 254, 256},
        {130, 130, 260},
        {600, 600, 255},
        {300, 600, 127},
        // The largest inputs stay inside 32 bits.
        {65535, 65535, 255},
        {65535, 3, 6553500},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphBarLength(static_cast<std::uint16_t>(c.value), static_cast<std::uint16_t>(c.maximum)),
                  c.length)
            << c.value << " of " << c.maximum;
}

// For maximum 2 the inner quotient, 200 / 255, is 0; the length must then be 0 rather than a
// division by zero.
TEST(GraphBar, ColumnWithoutScaleDrawsNoBar) {
    for (int maximum : {0, 1, 2})
        for (int value : {0, 1, 2, 65535})
            EXPECT_EQ(GraphBarLength(static_cast<std::uint16_t>(value), static_cast<std::uint16_t>(maximum)),
                      0);
}

} // namespace
} // namespace korvale
