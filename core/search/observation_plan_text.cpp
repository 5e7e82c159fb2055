#include "core/search/observation_plan_text.h"

#include "core/search/candidate_rows.h"
#include "core/search/candidate_summary.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace korvale {

std::string MeanLeftText(double meanLeft) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", meanLeft);
    return text;
}

std::string ObservationPlanText(const ObservationPlan& plan) {
    if (plan.candidates == 1)
        return "候補は 1 つに決まっています";
    if (plan.levels.empty())
        return plan.candidates == 0 ? "" : "Lv 100 より上の観察は計算しません";
    std::string text = plan.settlesAll ? "Lv " + std::to_string(*plan.settlesAll) + " で必ず 1 つに決まります"
                                       : "Lv 100 までに必ず 1 つに決まるレベルはありません";
    if (!plan.firstNarrowing)
        return text + "。Lv 100 までのどのレベルで観察しても候補は絞りこめません";
    if (plan.firstNarrowing == plan.settlesAll)
        return text;
    const LevelOutlook& first =
        plan.levels[static_cast<std::size_t>(*plan.firstNarrowing - plan.levels.front().level)];
    // Not "from Lv 13 on": a later level may narrow nothing.
    return text + "。最初に絞りこめるのは Lv " + std::to_string(first.level) + " の観察です（最大 " +
           std::to_string(first.worstLeft) + " 個、平均 " + MeanLeftText(first.meanLeft) + " 個）";
}

std::string EveryLevelPlanText(const ObservationPlan& plan) {
    if (plan.candidates < 2 || plan.everyLevel.empty())
        return "";
    if (!plan.settlesAllEveryLevel)
        return "レベルが上がるたびに観察しても、Lv 100 までに 1 つに決まらない候補があります";
    return "レベルが上がるたびに観察すれば、Lv " + std::to_string(*plan.settlesAllEveryLevel) +
           " までに必ず 1 つに決まります";
}

std::vector<std::string> ParameterMeaningLines(const std::vector<Reading>& readings) {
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
    // Bit v of masks[value] set when some candidate shows `value` with the individual value v.
    std::vector<std::uint16_t> masks(std::size_t{1} << 16);
    for (const Parameter& p : Parameters) {
        std::fill(masks.begin(), masks.end(), std::uint16_t{0});
        std::size_t values = 0;
        for (const Reading& r : readings) {
            std::uint16_t kotai = 0;
            for (KotaiWord w : r.words)
                kotai = static_cast<std::uint16_t>(kotai | 1u << KotaiOf(w, p.kotai));
            std::uint16_t& mask = masks[r.parameters.*p.field];
            values += mask == 0 && kotai != 0;
            mask = static_cast<std::uint16_t>(mask | kotai);
        }
        if (values < 2)
            continue;
        std::string line = StatName(p.shown);
        bool first = true;
        for (std::size_t value = 0; value < masks.size(); ++value) {
            if (!masks[value])
                continue;
            line += (first ? " " : "、") + std::to_string(value) + " なら個体値 " +
                    ValueRangesText(masks[value], "・");
            first = false;
        }
        lines.push_back(line);
    }
    return lines;
}

std::string NoCandidateCausesText(const std::string& speciesName, bool withDoping) {
    std::string text = "考えられる原因:\n"
                       "・戦って基礎ポイントを得ている（" +
                       std::string(withDoping ? "ドーピング以外の" : "") +
                       "基礎ポイントは計算に入りません）\n"
                       "・ケルナドの種類が違う（選んでいたのは " +
                       speciesName +
                       "）\n"
                       "・数値の打ちまちがい（レベル、パラメータ" +
                       (withDoping ? "、ドーピング回数" : "") + "）";
    return text;
}

} // namespace korvale
