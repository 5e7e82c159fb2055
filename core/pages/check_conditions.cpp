#include "core/pages/check_conditions.h"

#include "core/pages/field_rule.h"
#include "core/search/candidate_rows.h"
#include "core/search/gained_kiso_path.h"
#include "core/search/observation_plan.h"
#include "core/text/sjis_codec.h"

#include <algorithm>
#include <utility>

namespace korvale {

// The level's range is not tested here, so the text should have passed the field rule first.
// Doping and gained points keep their zero defaults.
std::optional<CheckConditions> ParameterCheckConditions(const SpeciesRecord* species,
                                                        std::string_view levelText) {
    if (!species)
        return std::nullopt;
    return CheckConditions{*species, FieldTextNumber(levelText, FieldGroups::ObservedLevel)};
}

std::optional<CheckConditions> ProgramCheckConditions(const SpeciesRecord* species,
                                                      const std::vector<Observation>& observations) {
    const Observation* latest = LatestObservation(observations);
    if (!species || !latest)
        return std::nullopt;
    CheckConditions c{*species, latest->level};
    auto most = [](std::uint16_t& held, std::uint16_t seen) { held = std::max(held, seen); };
    for (const Observation& e : observations) {
        most(c.doping.HP, e.doping.HP);
        most(c.doping.AT, e.doping.AT);
        most(c.doping.DF, e.doping.DF);
        most(c.doping.SP, e.doping.SP);
        most(c.doping.AG, e.doping.AG);
        c.anyGained = c.anyGained || e.gained.any();
    }
    c.dopingOfLatest = c.doping == latest->doping;
    c.gained = latest->gained;
    c.caution = UncountedDefeatsCautionText(observations);
    return c;
}

// Points already gained and those still to come are summed per stat first, then converted together
// with the doping.
KisoLevels CheckConditions::kisoWithDefeats(const KisoTotals& defeats) const {
    const KisoTotals withGained{defeats.HP + gained.HP, defeats.AT + gained.AT, defeats.DF + gained.DF,
                                defeats.SP + gained.SP, defeats.AG + gained.AG};
    return KisoLevelsWithDefeats(doping, withGained);
}

std::string ResultRowToolTip(KotaiWord word, const CheckConditions& c) {
    const CandidateRow decoded = DecodeCandidate(word, c.species, c.level, c.kiso());
    std::string kotai;
    for (StatCode stat : KotaiStatOrder) {
        if (!kotai.empty())
            kotai += "、";
        kotai += StatName(stat);
        kotai += ' ';
        kotai += std::to_string(KotaiOf(decoded.word, stat));
    }
    std::string text = FormatKotaiWord(word) + " の個体値: " + kotai + "\n" +
                       Utf8FromCp932(c.species.name()) + " Lv " + std::to_string(c.level) +
                       " のパラメータ: " + NamedParameters(decoded.parameters);
    // Doping and gained points each add a line only when some count is not zero.
    if (c.doping != DopingCounts{})
        text += "\nドーピング回数: " + NamedBasePointStats(c.doping);
    if (c.gained.any())
        text += "\n倒したケルナドの基礎ポイント: " + NamedBasePointStats(c.gained);
    return text;
}

std::string ResultRowsCopyText(const std::vector<KotaiWord>& words, const CheckConditions& c) {
    return CandidateClipboardText(words, c.species, c.level, c.kiso());
}

} // namespace korvale
