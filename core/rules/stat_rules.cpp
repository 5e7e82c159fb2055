#include "core/rules/stat_rules.h"

#include "core/text/number_text.h"

#include <cstdio>

namespace korvale {

std::uint16_t KisoLevel(std::int32_t kisoPoints) {
    // Thresholds are (4i - 1)^2 + 1: 10, 50, 122, ...; each step adds 32i + 8.
    std::int32_t threshold = 10;
    std::int32_t counter = 1;
    while (threshold <= kisoPoints && counter < 64) {
        threshold += 32 * counter + 8;
        ++counter;
    }
    return static_cast<std::uint16_t>(counter - 1);
}

// Sums are formed in 64 bits: a failed field check can leave a level or an
// individual value up to 65535, which would overflow the game's 32-bit sums.
// The quotient keeps its low 16 bits, as the game stores it.
ParameterValue CalcHPParameter(std::uint16_t base, std::uint16_t kotai, std::uint16_t kisoLevel,
                               std::uint16_t level) {
    const std::int64_t l = level;
    const std::int64_t sum = base * l * 2 + l * 100 + kotai * l * 2 + kisoLevel * l + 1000;
    return static_cast<ParameterValue>(sum / 100);
}

ParameterValue CalcStatParameter(std::uint16_t base, std::uint16_t kotai, std::uint16_t kisoLevel,
                                 std::uint16_t level) {
    const std::int64_t l = level;
    const std::int64_t sum = base * l * 2 + kotai * l * 2 + kisoLevel * l + 500;
    return static_cast<ParameterValue>(sum / 100);
}

std::uint16_t CalcHPKotai(std::uint16_t at, std::uint16_t df, std::uint16_t ag, std::uint16_t sp) {
    return static_cast<std::uint16_t>(((at & 1) << 3) | ((df & 1) << 2) | ((ag & 1) << 1) | (sp & 1));
}

KotaiWord PackKotaiWord(std::uint16_t at, std::uint16_t df, std::uint16_t ag, std::uint16_t sp) {
    return static_cast<KotaiWord>(((at & 15) << 12) | ((df & 15) << 8) | ((ag & 15) << 4) | (sp & 15));
}

KotaiValues UnpackKotaiWord(KotaiWord word) {
    return {static_cast<std::uint16_t>(word >> 12), static_cast<std::uint16_t>((word >> 8) & 15),
            static_cast<std::uint16_t>((word >> 4) & 15), static_cast<std::uint16_t>(word & 15)};
}

std::string FormatKotaiWord(KotaiWord word) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(word));
    return text;
}

KotaiWord ParseKotaiWord(std::string_view text) {
    return Low16(ScanLeadingNumber(text, 16));
}

std::int32_t DopingKisoPoints(std::uint16_t dopingCount) {
    return static_cast<std::int32_t>(dopingCount) * KisoPointsPerDoping;
}

} // namespace korvale
