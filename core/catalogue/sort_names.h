#pragma once

#include <array>

namespace korvale {

inline constexpr int SortOrderCount = 10;
// Captions of the sort group, also printed in the export's title line (UTF-8).
inline constexpr std::array<const char*, SortOrderCount> SortNameTable = {
    "旧図鑑", "新図鑑", "名前", "ＨＰ", "こうげき", "ぼうぎょ", "とくこう", "とくぼう", "すばやさ", "合計"};

} // namespace korvale
