#include "core/search/split_level.h"

#include "core/search/candidate_rows.h"

#include <bit>

namespace korvale {

namespace {

// What a new observation at `level` shows of one individual value `v`: its
// parameter, or for とくしゅ both parameters it feeds.
std::uint32_t ShownParameters(StatCode stat, const SpeciesRecord& s, const KisoLevels& k, std::uint16_t v,
                              std::uint16_t level) {
    switch (stat) {
    case StatCode::HP:
        return CalcHPParameter(s.HP, v, k.HP, level);
    case StatCode::AT:
        return CalcStatParameter(s.AT, v, k.AT, level);
    case StatCode::DF:
        return CalcStatParameter(s.DF, v, k.DF, level);
    case StatCode::AG:
        return CalcStatParameter(s.AG, v, k.AG, level);
    default:
        return std::uint32_t{CalcStatParameter(s.SA, v, k.SP, level)} << 16 |
               CalcStatParameter(s.SD, v, k.SP, level);
    }
}

// The values of `values` grouped by what they show at `level`. Values are
// compared as a whole rather than neighbour by neighbour, so that a
// parameter cut to 16 bits cannot join values it does not join.
std::vector<std::uint16_t> GroupsAt(StatCode stat, const SpeciesRecord& s, const KisoLevels& k,
                                    std::uint16_t values, std::uint16_t level) {
    std::array<std::uint32_t, 16> shown{};
    std::vector<std::uint16_t> groups;
    for (std::uint16_t v = 0; v < 16; ++v) {
        if (!(values & 1u << v))
            continue;
        const std::uint32_t p = ShownParameters(stat, s, k, v, level);
        std::size_t g = 0;
        while (g < groups.size() && shown[g] != p)
            ++g;
        if (g == groups.size()) {
            shown[g] = p;
            groups.push_back(0);
        }
        groups[g] = static_cast<std::uint16_t>(groups[g] | 1u << v);
    }
    return groups;
}

} // namespace

std::array<SplitLevels, 5> FindSplitLevels(const SpeciesRecord& species, const CandidateSummary& summary,
                                           std::uint16_t lastLevel, const KisoLevels& kiso) {
    std::array<SplitLevels, 5> result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        SplitLevels& split = result[i];
        split.stat = summary.values[i].stat;
        split.values = summary.values[i].mask();
        const int count = std::popcount(split.values);
        if (count < 2)
            continue;
        for (int level = lastLevel + 1; level <= HighestLevel && !split.allApart; ++level) {
            const auto L = static_cast<std::uint16_t>(level);
            std::vector<std::uint16_t> groups = GroupsAt(split.stat, species, kiso, split.values, L);
            if (groups.size() < 2)
                continue;
            if (!split.firstSplit) {
                split.firstSplit = L;
                split.groups = std::move(groups);
                if (static_cast<int>(split.groups.size()) == count)
                    split.allApart = L;
            } else if (static_cast<int>(groups.size()) == count) {
                split.allApart = L;
            }
        }
    }
    return result;
}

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
