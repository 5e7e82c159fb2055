#pragma once
// The value menu's presets: what each command writes into the parameter
// page's individual-value and base-point fields.

#include "core/rules/stat_rules.h"

#include <cstdint>

namespace korvale {

struct ValuePreset {
    std::uint16_t atKotai = 0;
    std::uint16_t dfKotai = 0;
    std::uint16_t spKotai = 0;
    std::uint16_t agKotai = 0;
    std::uint16_t hpKiso = 0;
    std::uint16_t atKiso = 0;
    std::uint16_t dfKiso = 0;
    std::uint16_t spKiso = 0;
    std::uint16_t agKiso = 0;
    bool setKotai = false; // write the four individual values
    bool setKiso = false;  // write the five base points
};

namespace ValuePresets {
inline constexpr std::uint16_t KotaiMax = 15;
inline constexpr std::uint16_t KisoMax = 65535;
inline constexpr std::uint16_t KisoDoped = FullDopingPoints;

inline constexpr ValuePreset Kotai(std::uint16_t v) {
    return {v, v, v, v, 0, 0, 0, 0, 0, true, false};
}
inline constexpr ValuePreset Kiso(std::uint16_t v) {
    return {0, 0, 0, 0, v, v, v, v, v, false, true};
}
inline constexpr ValuePreset Both(std::uint16_t kotai, std::uint16_t kiso) {
    return {kotai, kotai, kotai, kotai, kiso, kiso, kiso, kiso, kiso, true, true};
}

inline constexpr ValuePreset KotaiHighest = Kotai(KotaiMax);
inline constexpr ValuePreset KotaiLowest = Kotai(0);
inline constexpr ValuePreset KisoHighest = Kiso(KisoMax);
inline constexpr ValuePreset KisoLowest = Kiso(0);
inline constexpr ValuePreset KisoFullDoping = Kiso(KisoDoped);
inline constexpr ValuePreset AllHighest = Both(KotaiMax, KisoMax);
inline constexpr ValuePreset AllLowest = Both(0, 0);
// Individual values at their highest and no base points: the stats that come
// from the individual values alone.
inline constexpr ValuePreset KotaiOnlyHighest = Both(KotaiMax, 0);
} // namespace ValuePresets

} // namespace korvale
