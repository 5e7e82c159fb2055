#include "web/sjis_table.h"

namespace korvale {

void ApplyCp932Differences(std::uint32_t*) {}
void ApplyCp932EncodeDifferences(std::unordered_map<std::uint32_t, std::uint16_t>&) {}

} // namespace korvale
