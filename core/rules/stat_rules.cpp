#include "core/rules/stat_rules.h"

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
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        i += 2;
    std::uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            break;
        value = (value << 4 | static_cast<std::uint32_t>(digit)) & 0xFFFFu;
    }
    if (negative)
        value = (0u - value) & 0xFFFFu;
    return static_cast<KotaiWord>(value);
}

std::int32_t DopingKisoPoints(std::uint16_t dopingCount) {
    return static_cast<std::int32_t>(dopingCount) * KisoPointsPerDoping;
}

} // namespace korvale
