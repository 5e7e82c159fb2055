/*
 * Turns results worked out elsewhere into the Japanese sentences for display. The two plan texts
 * take levels and averages straight from an ObservationPlan, the parameter lines regroup whole
 * readings by one parameter at a time, and the cause list is chosen by the flags of
 * NoCandidateRows. No state is kept between calls. An empty string or vector tells the caller
 * there is nothing to show.
 */
#include "core/search/observation_plan_text.h"

#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>

namespace korvale {

// Rounding can hide a small remainder: a mean of 1.04 reads as 1.0 although some reading still
// leaves several candidates.
std::string MeanLeftText(double meanLeft) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", meanLeft);
    return text;
}

std::string ObservationPlanText(const ObservationPlan& plan) {
    // Tested before the levels: a creature already settled at level 100 has no level to plan, yet
    // must be reported as settled.
    if (plan.candidates == 1)
        return "候補は 1 つに決まっています";
    if (plan.levels.empty())
        return plan.candidates == 0 ? "" : "Lv 100 より上の観察は計算しません";
    // One look, said so: reading every level on the way settles sooner.
    std::string text =
        plan.settlesAll ? "Lv " + std::to_string(*plan.settlesAll) + " で 1 回観察すれば必ず 1 つに決まります"
                        : "1 回の観察で必ず 1 つに決まるレベルは Lv 100 までにありません";
    // With two or more candidates, a level that settles all also narrows, so this ending only
    // follows the sentence saying that no level settles them.
    if (!plan.firstNarrowing)
        return text + "。Lv 100 までのどのレベルで観察しても候補は絞りこめません";
    // firstNarrowing holds a level here, so an absent settlesAll compares unequal. When the two
    // are equal, the second sentence would only repeat the level.
    if (plan.firstNarrowing == plan.settlesAll)
        return text;
    // The levels are consecutive, so the distance from the first is the index: with levels
    // starting at 12, level 13 is entry 1.
    const LevelOutlook& first =
        plan.levels[static_cast<std::size_t>(*plan.firstNarrowing - plan.levels.front().level)];
    // Not "from Lv 13 on": a later level may narrow nothing.
    return text + "。最初に絞りこめるのは Lv " + std::to_string(first.level) + " の観察です（最大 " +
           std::to_string(first.worstLeft) + " 個、平均 " + MeanLeftText(first.meanLeft) + " 個）";
}

// `defeatsAdded` only picks the wording. The plan must already have been made with the matching
// base levels, or the note misstates its figures.
std::string EveryLevelPlanText(const ObservationPlan& plan, bool defeatsAdded) {
    if (plan.candidates < 2 || plan.everyLevel.empty())
        return "";
    // The base points the plan holds at every level: levelling by battle adds
    // some on the way, which no figure here counts.
    const std::string held = defeatsAdded
                                 ? "（倒すケルナドの基礎ポイントは次のレベルからすべて加え、そのあとは"
                                   "増えないものとして計算しています）"
                                 : "（基礎ポイントは途中で増えないものとして計算しています）";
    if (!plan.settlesAllEveryLevel)
        return "レベルが上がるたびに観察しても、Lv 100 までに 1 つに決まらない候補があります" + held;
    return "レベルが上がるたびに観察すれば、Lv " + std::to_string(*plan.settlesAllEveryLevel) +
           " までに必ず 1 つに決まります" + held;
}

std::vector<std::string> ParameterMeaningLines(const std::vector<Reading>& readings, bool* someLeaveSeveral) {
    // Pairs a parameter with the individual value it depends on; とくこう and とくぼう both lead to the
    // one とくしゅ value.
    struct Parameter {
        StatCode shown;
        StatCode kotai;
        std::uint16_t ObservedParameters::*field;
    };
    static constexpr std::array<Parameter, 6> Parameters = {{
        {StatCode::HP, StatCode::HP, &ObservedParameters::HP},
        {StatCode::AT, StatCode::AT, &ObservedParameters::AT},
        {StatCode::DF, StatCode::DF, &ObservedParameters::DF},
        {StatCode::SA, StatCode::SP, &ObservedParameters::SA},
        {StatCode::SD, StatCode::SP, &ObservedParameters::SD},
        {StatCode::AG, StatCode::AG, &ObservedParameters::AG},
    }};
    std::vector<std::string> lines;
    if (someLeaveSeveral)
        *someLeaveSeveral = false;
    // Bit v of masks[value] set when some candidate shows `value` with the individual value v.
    std::vector<std::uint16_t> masks(std::size_t{1} << 16);
    for (const Parameter& p : Parameters) {
        // One table serves all six parameters, so the marks of the previous one must go first. It
        // has an entry for each 16-bit value, which keeps the index below in range.
        std::fill(masks.begin(), masks.end(), std::uint16_t{0});
        std::size_t values = 0;
        for (const Reading& r : readings) {
            std::uint16_t kotai = 0;
            for (KotaiWord w : r.words)
                kotai = static_cast<std::uint16_t>(kotai | 1u << KotaiOf(w, p.kotai));
            std::uint16_t& mask = masks[r.parameters.*p.field];
            // Counted before the merge, so a value counts once however many readings share it: two
            // readings with こうげき 16 that differ in ＨＰ add one, not two.
            values += mask == 0 && kotai != 0;
            mask = static_cast<std::uint16_t>(mask | kotai);
        }
        // A parameter with a single possible value tells nothing. Leaving here also keeps it from
        // setting `someLeaveSeveral`, which speaks only of the lines returned.
        if (values < 2)
            continue;
        std::string line = StatName(p.shown);
        bool first = true;
        for (std::size_t value = 0; value < masks.size(); ++value) {
            if (!masks[value])
                continue;
            line += (first ? " " : "、") + std::to_string(value) + " なら個体値 " +
                    ValueRangesText(masks[value], "・");
            if (someLeaveSeveral && std::popcount(masks[value]) > 1)
                *someLeaveSeveral = true;
            first = false;
        }
        lines.push_back(line);
    }
    return lines;
}

std::string NoCandidateCausesText(const std::string& speciesName, const NoCandidateRows& rows) {
    std::string text = "考えられる原因:\n";
    if (!rows.program) {
        text += "・戦って基礎ポイントを得ている（基礎ポイントは計算に入りません）\n";
    } else {
        // Rows that count no defeat leave base points out; rows that count
        // some may count them wrong.
        if (rows.uncounted)
            text +=
                "・ドーピングのほかに戦って基礎ポイントを得ているのに、観察の行に倒したケルナドの基礎ポイント"
                "を入れていない\n";
        if (rows.anyGained)
            text += "・観察の行に入れた倒したケルナドの基礎ポイントが違う（捕まえてからの合計を入れます）\n";
    }
    // The bracket opened here is closed by whichever branch follows, so a new branch must close it
    // too.
    text += "・ケルナドの種類が違う（選んでいたのは " + speciesName +
            "）\n・数値の打ちまちがい（レベル、パラメータ";
    if (rows.program)
        text += rows.anyGained ? "、ドーピング回数、倒したケルナドの基礎ポイント）" : "、ドーピング回数）";
    else
        text += "）";
    return text;
}

} // namespace korvale
