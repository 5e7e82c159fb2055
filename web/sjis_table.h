#pragma once
// Where the desktop's code page 932 converter and the browser's decoder part
// ways: the browser side corrects its table here so that both convert every
// code alike (tests/web compares them code by code).

#include <cstdint>
#include <unordered_map>

namespace korvale {

void ApplyCp932Differences(std::uint32_t* decodeTable);
void ApplyCp932EncodeDifferences(std::unordered_map<std::uint32_t, std::uint16_t>& encode);

} // namespace korvale
