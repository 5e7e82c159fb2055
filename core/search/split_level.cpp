#include "core/search/split_level.h"

#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"

#include <bit>

namespace korvale {

std::string SplitLevelsText(const SplitLevels& split) {
    const std::string head = std::string(StatName(split.stat)) + ": ";
    const int count = std::popcount(split.values);
    if (count == 0)
        return head + "当てはまる値がありません";
    if (count == 1)
        return head + ValueRangesText(split.values) + " に決まっています";
    if (!split.firstSplit)
        return head + "Lv " + std::to_string(HighestLevel) + " までに区別できるレベルはありません";
    const std::string apart = count == 2 ? " で区別できます" : " ですべて区別できます";
    if (split.allApart == split.firstSplit)
        return head + "Lv " + std::to_string(*split.allApart) + apart;
    std::string text = head + "Lv " + std::to_string(*split.firstSplit) + " で ";
    for (std::size_t g = 0; g < split.groups.size(); ++g)
        text += (g ? " と " : "") + ValueRangesText(split.groups[g], "・");
    text += " に分かれます / ";
    if (split.allApart)
        return text + "Lv " + std::to_string(*split.allApart) + apart;
    return text + "すべてを区別できるレベルは Lv " + std::to_string(HighestLevel) + " までにありません";
}

std::string SplitAssumptionText(const DopingCounts& latestDoping, std::uint16_t latestLevel,
                                const GainedKiso& gained, bool defeatsAdded) {
    const bool doped = latestDoping != DopingCounts{};
    if (!doped && !gained.any() && !defeatsAdded)
        return "次の観察も基礎ポイントは 0（ドーピングなし）として計算しています";
    // The level names the observation: rows need not be in the order they were made.
    std::string text =
        doped ? "次の観察もドーピング回数は Lv " + std::to_string(latestLevel) + " の観察と同じ、"
              : std::string("次の観察もドーピングなし、");
    if (gained.any())
        return text +
               (defeatsAdded
                    ? "基礎ポイントは観察の行の倒したケルナドの分に、倒すケルナドの分を加えて計算しています"
                    : "基礎ポイントは観察の行の倒したケルナドの分のまま計算しています");
    return text + (defeatsAdded ? "基礎ポイントは倒すケルナドの分を加えて計算しています"
                                : "ほかの基礎ポイントは 0 として計算しています");
}

} // namespace korvale
