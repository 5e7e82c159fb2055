#include "web/sjis_table.h"

namespace korvale {

// The browser decodes the single byte 0x80 as U+0080; the desktop's converter
// has no character there.
void ApplyCp932Differences(std::uint32_t* decodeTable) {
    decodeTable[0x80] = 0xFFFFFFFF;
}

// Characters the desktop's converter writes with the code of a look-alike,
// though that code reads back as the other character.
void ApplyCp932EncodeDifferences(std::unordered_map<std::uint32_t, std::uint16_t>& encode) {
    constexpr std::pair<std::uint32_t, std::uint16_t> oneWay[] = {
        {0x00A2, 0x8191}, // ¢ as ￠
        {0x00A3, 0x8192}, // £ as ￡
        {0x00A5, 0x005C}, // ¥ as the backslash byte
        {0x00AC, 0x81CA}, // ¬ as ￢
        {0x2014, 0x815C}, // — as ―
        {0x2016, 0x8161}, // ‖ as ∥
        {0x203E, 0x007E}, // ‾ as the tilde byte
        {0x2212, 0x817C}, // − as －
        {0x301C, 0x8160}, // 〜 as ～
    };
    for (const auto& [cp, code] : oneWay)
        encode[cp] = code;
}

} // namespace korvale
