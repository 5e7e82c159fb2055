#pragma once
// The ten orders of the species list, in the order of the sort group's buttons.

#include <array>
#include <cstddef>
#include <optional>

namespace korvale {

enum class SortOrder { OldNumber, NewNumber, Name, HP, AT, DF, SA, SD, AG, Total };
inline constexpr int SortOrderCount = 10;

// Captions of the sort group, also printed in the export's title line (UTF-8).
inline constexpr std::array<const char*, SortOrderCount> SortNameTable = {
    "旧図鑑", "新図鑑", "名前", "ＨＰ", "こうげき", "ぼうぎょ", "とくこう", "とくぼう", "すばやさ", "合計"};

inline const char* SortName(SortOrder order) {
    return SortNameTable[static_cast<std::size_t>(order)];
}

// The order at a button's place in the group; none outside the ten.
inline std::optional<SortOrder> SortOrderAt(int index) {
    if (index < 0 || index >= SortOrderCount)
        return std::nullopt;
    return static_cast<SortOrder>(index);
}

} // namespace korvale
