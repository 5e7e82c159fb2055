/*
 * Words the levels at which an individual value can be told apart, and the assumptions behind
 * them. MarkClaimsNeedingOtherParameters must run on the finished splits before SplitLevelsText,
 * which reads the flags it sets to decide whether a claim gets the note about the other
 * parameters. It recomputes each value's own parameter at the claimed level and looks for readings
 * shared across groups. SplitAssumptionText stands apart and uses only its arguments.
 */
#include "core/search/split_level.h"

#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"

#include <bit>
#include <utility>

namespace korvale {

namespace {

// The stats of a dose count or a gained total that are not 0: "こうげき 10".
template <typename FiveStats> std::string NamedNonZero(const FiveStats& f) {
    std::string text;
    const std::pair<StatCode, std::uint16_t> all[] = {{StatCode::HP, f.HP},
                                                      {StatCode::AT, f.AT},
                                                      {StatCode::DF, f.DF},
                                                      {StatCode::SP, f.SP},
                                                      {StatCode::AG, f.AG}};
    // ＨＰ 0, こうげき 10, とくしゅ 4 gives "こうげき 10、とくしゅ 4". All zeros give an empty text, so callers test
    // for that before putting it in brackets.
    for (const auto& [stat, value] : all)
        if (value != 0)
            text += (text.empty() ? "" : "、") + std::string(StatName(stat)) + " " + std::to_string(value);
    return text;
}

} // namespace

std::string SplitLevelsText(const SplitLevels& split) {
    const std::string head = std::string(StatName(split.stat)) + ": ";
    const int count = std::popcount(split.values);
    // The order of these exits matters: with fewer than two values there is no split either, and
    // the later sentence would wrongly say that no level can part them.
    if (count == 0)
        return head + "当てはまる値がありません";
    if (count == 1)
        return head + ValueRangesText(split.values) + " に決まっています";
    if (!split.firstSplit)
        return head + "Lv " + std::to_string(HighestLevel) + " までに区別できるレベルはありません";
    const std::string apart = count == 2 ? " で区別できます" : " ですべて区別できます";
    const std::string withOthers = "（ほかのパラメータと合わせて見たとき）";
    // Both claims need the others: said once, after both.
    const bool both = split.firstSplitNeedsOthers && split.allApart && split.allApartNeedsOthers &&
                      split.allApart != split.firstSplit;
    // Built ahead because it ends two different sentences: alone when both levels agree, or after
    // the groups. When `both` holds, its note covers the first claim as well.
    const std::string allApart = split.allApart ? "Lv " + std::to_string(*split.allApart) + apart +
                                                      (both ? "（どちらもほかのパラメータと合わせて見たとき）"
                                                       : split.allApartNeedsOthers ? withOthers
                                                                                   : std::string())
                                                : std::string();
    // firstSplit is set by now, so an absent allApart goes on to the longer sentence. Two
    // remaining values end here, since parting them at all settles them.
    if (split.allApart == split.firstSplit)
        return head + allApart;
    std::string text = head + "Lv " + std::to_string(*split.firstSplit) + " で ";
    for (std::size_t g = 0; g < split.groups.size(); ++g)
        text += (g ? " と " : "") + ValueRangesText(split.groups[g], "・");
    text += " に分かれます";
    // Placed directly after the groups so that it qualifies this claim alone; the one on allApart
    // carries its own note.
    if (split.firstSplitNeedsOthers && !both)
        text += withOthers;
    text += " / ";
    if (split.allApart)
        return text + allApart;
    return text + "すべてを区別できるレベルは Lv " + std::to_string(HighestLevel) + " までにありません";
}

std::string SplitAssumptionText(const DopingCounts& doping, std::uint16_t latestLevel,
                                const GainedKiso& gained, bool defeatsAdded, bool dopingOfLatest) {
    const bool doped = doping != DopingCounts{};
    // The short sentence needs all three sources of base points to be absent; a single one of them
    // calls for the longer wording.
    if (!doped && !gained.any() && !defeatsAdded)
        return "次の観察も基礎ポイントは 0（ドーピングなし）として計算しています";
    // The level names the observation: rows need not be in the order they were made.
    const std::string latest = "Lv " + std::to_string(latestLevel) + " の観察";
    // Stands only when there is no dose; otherwise the whole opening is replaced, and the base
    // point part is appended to either.
    std::string text = "次の観察もドーピングなし、";
    if (doped)
        text = "次の観察もドーピング回数は" +
               std::string(dopingOfLatest ? " " + latest + "と同じ"
                                          : "これまでの観察の能力ごとにいちばん多い回数") +
               "（" + NamedNonZero(doping) + "）、";
    if (gained.any())
        return text + "基礎ポイントは " + latest + "の行の倒したケルナドの分（" + NamedNonZero(gained) +
               "）" + (defeatsAdded ? "に、倒すケルナドの分を加えて計算しています" : "のまま計算しています");
    return text + (defeatsAdded ? "基礎ポイントは倒すケルナドの分を加えて計算しています"
                                : "ほかの基礎ポイントは 0 として計算しています");
}

namespace {

// Whether the value's own parameter takes a different reading for each part
// of `groups` (values in one part may share one).
bool OwnParameterParts(const SplitLevels& split, const std::vector<std::uint16_t>& groups,
                       const SpeciesRecord& species, std::uint16_t level, const KisoLevels& kiso) {
    // The reading of value v: one parameter, or とくこう and とくぼう together.
    auto reading = [&](std::uint16_t v) -> std::uint32_t {
        switch (split.stat) {
        case StatCode::HP:
            return CalcHPParameter(species.HP, v, kiso.HP, level);
        case StatCode::AT:
            return CalcStatParameter(species.AT, v, kiso.AT, level);
        case StatCode::DF:
            return CalcStatParameter(species.DF, v, kiso.DF, level);
        case StatCode::AG:
            return CalcStatParameter(species.AG, v, kiso.AG, level);
        default:
            // Both parameters are packed into one number, so two とくしゅ values read alike only when
            // とくこう and とくぼう both agree.
            return std::uint32_t{CalcStatParameter(species.SA, v, kiso.SP, level)} << 16 |
                   CalcStatParameter(species.SD, v, kiso.SP, level);
        }
    };
    // Only values from different groups are compared. For groups 12・13 and 14・15, a reading shared
    // by 12 and 13 is allowed, but one shared by 13 and 14 means the parameter alone cannot make
    // the split.
    for (std::size_t a = 0; a < groups.size(); ++a)
        for (std::size_t b = a + 1; b < groups.size(); ++b)
            for (std::uint16_t u = 0; u < 16; ++u)
                for (std::uint16_t v = 0; v < 16; ++v)
                    if ((groups[a] >> u & 1) && (groups[b] >> v & 1) && reading(u) == reading(v))
                        return false;
    return true;
}

} // namespace

// Expects levels, groups and values to be filled in already, and `kiso` to be the base levels they
// were found with. A claim without a level keeps its flag as it was.
void MarkClaimsNeedingOtherParameters(std::array<SplitLevels, 5>& splits, const SpeciesRecord& species,
                                      const KisoLevels& kiso) {
    for (SplitLevels& split : splits) {
        if (split.firstSplit)
            split.firstSplitNeedsOthers =
                !OwnParameterParts(split, split.groups, species, *split.firstSplit, kiso);
        if (split.allApart) {
            // Telling all values apart is the same test with each value as its own group: values
            // 12 and 14, mask 0x5000, become 0x1000 and 0x4000.
            std::vector<std::uint16_t> apart;
            for (std::uint16_t v = 0; v < 16; ++v)
                if (split.values >> v & 1)
                    apart.push_back(static_cast<std::uint16_t>(1u << v));
            split.allApartNeedsOthers = !OwnParameterParts(split, apart, species, *split.allApart, kiso);
        }
    }
}

} // namespace korvale
