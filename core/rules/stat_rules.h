#pragma once
// The game arithmetic shared by every page: parameters, base levels, the packed
// individual-value word and doping.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvale {

using ParameterValue = std::uint16_t;
using KotaiWord = std::uint16_t;

enum class StatCode { HP, AT, DF, SA, SD, AG, SP };

inline constexpr int KisoLevelMax = 63;
inline constexpr int KisoPointsPerDoping = 2560;
inline constexpr int DopingCountMax = 10;
inline constexpr int FullDopingPoints = DopingCountMax * KisoPointsPerDoping; // 25600, base level 40
// (4 * 63 - 1)^2 + 1: the first base-point total of base level 63.
inline constexpr int KisoPointsToMaxLevel = 63002;
inline constexpr int KisoPointsToMaxLevelDoped = KisoPointsToMaxLevel - FullDopingPoints; // 37402

// The eight shiny patterns, in the order the shiny check tries them.
inline constexpr std::array<KotaiWord, 8> ShinyKotaiWords = {0x2AAA, 0x3AAA, 0x6AAA, 0x7AAA,
                                                             0xAAAA, 0xBAAA, 0xEAAA, 0xFAAA};

struct KotaiValues {
    std::uint16_t AT = 0;
    std::uint16_t DF = 0;
    std::uint16_t AG = 0;
    std::uint16_t SP = 0;
    friend bool operator==(const KotaiValues&, const KotaiValues&) = default;
};

std::uint16_t KisoLevel(std::int32_t kisoPoints);
ParameterValue CalcHPParameter(std::uint16_t base, std::uint16_t kotai, std::uint16_t kisoLevel,
                               std::uint16_t level);
ParameterValue CalcStatParameter(std::uint16_t base, std::uint16_t kotai, std::uint16_t kisoLevel,
                                 std::uint16_t level);
std::uint16_t CalcHPKotai(std::uint16_t at, std::uint16_t df, std::uint16_t ag, std::uint16_t sp);
KotaiWord PackKotaiWord(std::uint16_t at, std::uint16_t df, std::uint16_t ag, std::uint16_t sp);
KotaiValues UnpackKotaiWord(KotaiWord word);
std::string FormatKotaiWord(KotaiWord word);
// Reads a word as "%hX" would: leading blanks, hexadecimal digits, low 16 bits kept; no digits give 0.
KotaiWord ParseKotaiWord(std::string_view text);
std::int32_t DopingKisoPoints(std::uint16_t dopingCount);

} // namespace korvale
