#include "core/pages/candidates_page.h"

#include "core/search/candidate_summary.h"
#include "core/search/observation_plan_text.h"
#include "core/search/split_level.h"
#include "core/text/sjis_codec.h"

#include <algorithm>
#include <utility>

namespace korvale {

namespace {

// The level table's length before the key levels past it.
constexpr std::size_t TableLevels = 10;
// Readings beyond this many are counted but not listed: at a low level a
// large candidate list can give thousands.
constexpr std::size_t ListedReadings = 300;
// Words listed per reading; the count says how many there are.
constexpr std::size_t ListedWords = 8;

} // namespace

// Unknown rows are taken off the count, so a list of 5 rows with 2 unknown gives count 3 and
// unknown 2.
DefeatsBeforeLook DefeatsOfList(const std::vector<std::string>& rows, const SpeciesTable& table) {
    const int unknown = UnknownKisoRows(rows, table);
    return {static_cast<int>(rows.size()) - unknown, unknown, SumKisoList(rows, table)};
}

std::string DefeatsBeforeLookText(const DefeatsBeforeLook& defeats) {
    const KisoTotals& t = defeats.totals;
    // Rows of species the table lacks count nothing, and are said so.
    const std::string left = defeats.unknown > 0
                                 ? "（" + std::to_string(defeats.unknown) +
                                       " 行は、読みこんでいるケルナドデータにないケルナドのため入って"
                                       "いません）"
                                 : std::string();
    if (defeats.count == 0)
        return "基礎ポイント計算リストは空です（基礎ポイント計算ページで倒すケルナドを追加します）" + left;
    return "リストの " + std::to_string(defeats.count) + " 匹で ＨＰ +" + std::to_string(t.HP) +
           "、こうげき +" + std::to_string(t.AT) + "、ぼうぎょ +" + std::to_string(t.DF) + "、とくしゅ +" +
           std::to_string(t.SP) + "、すばやさ +" + std::to_string(t.AG) + left;
}

CandidatesPage::CandidatesPage(std::string checkName, const std::optional<CheckConditions>& conditions,
                               std::vector<KotaiWord> words, const DefeatsBeforeLook& defeats,
                               bool countDefeats)
    : conditions_(conditions) {
    // Only the source and count texts are set on this path; the other texts stay empty and
    // showsPlan_ stays false.
    if (!conditions_) {
        source_ = checkName + "の結果";
        count_ = "まだチェックしていません";
        return;
    }
    const CheckConditions& c = *conditions_;
    const std::string species = Utf8FromCp932(c.species.name());
    source_ = checkName + "の結果: " + species + "、Lv " + std::to_string(c.level);
    caution_ = c.caution;
    defeatsNote_ = countDefeats ? DefeatsCountedText : DefeatsWarningText;
    // Summarised before the list is moved into words_ below; after that move only words_ may be
    // read.
    const CandidateSummary summary = SummarizeCandidates(words);
    if (summary.wordCount == 0) {
        count_ = "候補はありません（観察に合う個体値がありません）";
        // The program check's observations carry doping counts; the parameter check's do not.
        causes_ = NoCandidateCausesText(
            species, {checkName == "プログラムチェック", c.anyGained, !c.anyGained || !c.caution.empty()});
        return;
    }
    words_ = std::move(words);
    count_ = CandidateCountText(summary.wordCount);
    // Fixed for the life of the page. Without countDefeats zero totals are added, so only doping
    // and the points already gained count; changing that choice takes a new page.
    kiso_ = c.kisoWithDefeats(countDefeats ? defeats.totals : KisoTotals{});
    ObservationPlan plan = PlanNextObservation(c.species, words_, c.level, kiso_);
    // Works on plan.splits in place, so it has to come before the loop that turns the splits into
    // text.
    MarkClaimsNeedingOtherParameters(plan.splits, c.species, kiso_);
    for (std::size_t i = 0; i < summary.values.size(); ++i) {
        remaining_[i] = RemainingValuesText(summary.values[i]);
        wordsPerValue_[i] = WordsPerValueText(summary.values[i]);
        splits_[i] = SplitLevelsText(plan.splits[i]);
    }
    assumption_ = SplitAssumptionText(c.doping, c.level, c.gained, countDefeats, c.dopingOfLatest);

    planText_ = ObservationPlanText(plan);
    everyLevelText_ = EveryLevelPlanText(plan, countDefeats);
    // One candidate left needs no plan; nor does a creature at Lv 100.
    showsPlan_ = !plan.levels.empty() && plan.candidates > 1;
    // levelRows_ stays empty here, while the plan texts above are already stored.
    if (!showsPlan_)
        return;
    for (const LevelOutlook& o : plan.levels) {
        // A key level gets a row even when the table is full. With levels running from 21,
        // firstNarrowing 33 and settlesAll 45, the rows are 21 to 30, then 33 and 45. An unset
        // optional equals no level, so it adds no row.
        const bool key = o.level == plan.settlesAll || o.level == plan.firstNarrowing;
        if (levelRows_.size() < TableLevels || key) {
            LevelRow row;
            row.level = o.level;
            row.cells = {std::to_string(o.level), std::to_string(o.readings) + " 通り",
                         std::to_string(o.worstLeft) + " 個", MeanLeftText(o.meanLeft) + " 個"};
            // Tested first because one level can be both; settling all is the stronger statement
            // and wins.
            if (o.level == plan.settlesAll)
                row.key = "このレベルで 1 回観察すれば、どう見えても必ず 1 つに決まります";
            else if (o.level == plan.firstNarrowing)
                // Not "from this level on": a later level may narrow nothing.
                row.key =
                    "1 回の観察で候補を絞りこめる、いちばん低いレベルです（これより上のレベルでも絞りこめる"
                    "とはかぎりません）";
            levelRows_.push_back(std::move(row));
        }
        // Stops once ten rows stand and both key levels are passed; a key level the plan does not
        // have holds nothing up. In the example above the loop ends at 45.
        if (levelRows_.size() >= TableLevels && (!plan.settlesAll || o.level >= *plan.settlesAll) &&
            (!plan.firstNarrowing || o.level >= *plan.firstNarrowing))
            break;
    }
}

std::uint16_t CandidatesPage::firstReadingLevel() const {
    // The next level, held at 100: Lv 42 gives 43, while Lv 99 and Lv 100 both give 100. Without
    // conditions it is 100 too.
    return conditions_ ? static_cast<std::uint16_t>(std::min(conditions_->level + 1, 100)) : 100;
}

ReadingsView CandidatesPage::readingsAt(std::uint16_t level) const {
    ReadingsView view;
    // Also guards the use of conditions_ below, which is empty before the first check.
    if (!hasCandidates())
        return view;
    const std::vector<Reading> readings = ReadingsAt(conditions_->species, words_, level, kiso_);
    // Taken over all readings, not just the listed ones, so the heading's maximum can belong to a
    // reading that has no row.
    std::size_t worst = 0;
    for (const Reading& r : readings)
        worst = std::max(worst, r.words.size());
    view.heading = "Lv " + std::to_string(level) + " で見えるパラメータ: " + std::to_string(readings.size()) +
                   " 通り（残る候補は最大 " + std::to_string(worst) + " 個）";
    const std::size_t listed = std::min(readings.size(), ListedReadings);
    if (listed < readings.size())
        view.heading += "、多いので初めの " + std::to_string(listed) + " 通りだけ表示します";
    for (std::size_t i = 0; i < listed; ++i) {
        const Reading& r = readings[i];
        const ObservedParameters& p = r.parameters;
        std::string shownWords;
        // A reading with 10 words shows the first 8 and an ellipsis, while its count cell still
        // says 10.
        for (std::size_t w = 0; w < r.words.size() && w < ListedWords; ++w)
            shownWords += (w ? " " : "") + FormatKotaiWord(r.words[w]);
        if (r.words.size() > ListedWords)
            shownWords += " …";
        view.rows.push_back({std::to_string(p.HP), std::to_string(p.AT), std::to_string(p.DF),
                             std::to_string(p.SA), std::to_string(p.SD), std::to_string(p.AG),
                             std::to_string(r.words.size()) + " 個", shownWords});
    }
    const std::string prefix = "Lv " + std::to_string(level) + ": ";
    bool someLeaveSeveral = false;
    // Built from the full set of readings, even when the rows were cut. Each line carries the
    // level prefix, and a line break goes before every line but the first.
    for (const std::string& line : ParameterMeaningLines(readings, &someLeaveSeveral))
        view.meaning += (view.meaning.empty() ? prefix : "\n" + prefix) + line;
    // Each line reads one parameter; the table's rows read all six at once.
    if (someLeaveSeveral)
        view.meaning +=
            "\n（どれもパラメータ 1 つだけで見たときです。ほかのパラメータと合わせると、上の表のように"
            "さらに絞りこめることがあります）";
    return view;
}

} // namespace korvale
