#pragma once
// Every numeric field belongs to one of these groups: the bytes read, the
// accepted range, the warning shown on failure and whether a passed check
// recalculates the parameter page.

#include <cstdint>

namespace korvale {

struct FieldGroup {
    int bufferSize;
    std::int32_t min;
    std::int32_t max;
    const char* message; // UTF-8
    bool recalc;
};

namespace FieldGroups {
inline constexpr FieldGroup Level{4, 1, 100, "Levelは数値の1～100を入力してください", true};
inline constexpr FieldGroup Kotai{3, 0, 15, "個体値は数値の0～15を入力してください", true};
inline constexpr FieldGroup Kiso{6, 0, 65535, "基礎ポイントは数値の0～65535を入力してください", true};
inline constexpr FieldGroup ObservedLevel{4, 1, 100, "Levelは数値の1～100を入力してください", false};
inline constexpr FieldGroup ObservedParam{4, 1, 999, "パラメータは数値の1～999を入力してください", false};
inline constexpr FieldGroup Doping{3, 0, 10, "ドーピング回数は数値の0～10を入力してください", false};
// Base points an observed creature gained by defeats: past 63002 the base level rises no more.
inline constexpr FieldGroup GainedKiso{6, 0, 65535, "基礎ポイントは数値の0～65535を入力してください", false};
} // namespace FieldGroups

} // namespace korvale
