#pragma once
// 候補の内訳 apart from any face: what the window says of a result list's
// candidates — where they come from, how many, the values each individual
// value still takes and the levels that split them, and the next observation
// planned (a table of coming levels, the readings at a chosen level, the
// defeats before the next look).

#include "core/catalogue/species_table.h"
#include "core/pages/check_conditions.h"
#include "core/planner/kiso_sum.h"
#include "core/search/observation_plan.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace korvale {

// Shown beside the defeats while they are not counted in: the plan holds
// only if they are put in.
inline constexpr const char* DefeatsWarningText =
    "観察までに倒すケルナドを入れないと、この見通しは当たりません。倒すたびに基礎ポイントが増え、パラメータが"
    "上がります。";
// Shown instead once they are.
inline constexpr const char* DefeatsCountedText = "リストのケルナドをすべて倒してから観察するものとして計算し"
                                                  "ています。倒すケルナドがリストと違うと、この見通し"
                                                  "は当たりません。";

// One row of the level table: level, readings, most left, mean left; `key`
// says why the row stands out (the level that settles all, or the first that
// narrows), empty for the others.
struct LevelRow {
    std::uint16_t level = 0;
    std::array<std::string, 4> cells;
    std::string key;
};

// The level table's column headings.
inline constexpr std::array<const char*, 4> LevelTableHeadings = {"Lv", "見え方", "最大で残る", "平均で残る"};
// The readings table's column headings: the six parameters, then what each reading leaves.
inline constexpr std::array<const char*, 8> ReadingsTableHeadings = {
    "ＨＰ", "こうげき", "ぼうぎょ", "とくこう", "とくぼう", "すばやさ", "残る候補", "個体値"};

// The readings at one level: a heading, a row per reading (six parameters,
// the candidates it leaves, their words) and what each parameter value means.
struct ReadingsView {
    std::string heading;
    std::vector<std::array<std::string, 8>> rows;
    std::string meaning;
};

// The defeat list as the planner holds it: its rows (Shift-JIS) and the table.
struct DefeatsBeforeLook {
    int count = 0;   // rows counted in
    int unknown = 0; // rows of species the table lacks, left out
    KisoTotals totals;
};
DefeatsBeforeLook DefeatsOfList(const std::vector<std::string>& rows, const SpeciesTable& table);
// What the defeats add: "リストの 1 匹で ＨＰ +53、…", or that the list is empty.
std::string DefeatsBeforeLookText(const DefeatsBeforeLook& defeats);

class CandidatesPage {
  public:
    // `checkName` names the check ("パラメータチェック"); `conditions` are
    // those the list was filled under (none: not checked yet); `countDefeats`
    // adds the defeats' base points before the next look.
    CandidatesPage(std::string checkName, const std::optional<CheckConditions>& conditions,
                   std::vector<KotaiWord> words, const DefeatsBeforeLook& defeats, bool countDefeats);

    const std::string& source() const { return source_; }
    const std::string& count() const { return count_; }
    // What would make the result wrong unsaid (defeats that no observation counts); empty when none.
    const std::string& caution() const { return caution_; }
    bool hasCandidates() const { return !words_.empty() && conditions_.has_value(); }
    // When the check left nothing: the likely causes.
    const std::string& causes() const { return causes_; }
    // Per individual value (KotaiStatOrder): the values left, the words per value, the splitting levels.
    const std::array<std::string, 5>& remaining() const { return remaining_; }
    const std::array<std::string, 5>& wordsPerValue() const { return wordsPerValue_; }
    const std::array<std::string, 5>& splits() const { return splits_; }
    const std::string& assumption() const { return assumption_; }

    // The plan: shown when two candidates or more are left below Lv 100.
    bool showsPlan() const { return showsPlan_; }
    const std::string& planText() const { return planText_; }
    // Reading every level on the way, beside the one look.
    const std::string& everyLevelText() const { return everyLevelText_; }
    // What the plan assumes of the defeats before the next look.
    const std::string& defeatsNote() const { return defeatsNote_; }
    // The next ten levels, then the key levels past them.
    const std::vector<LevelRow>& levelRows() const { return levelRows_; }
    // Any level from the next to 100 (firstReadingLevel() .. 100).
    ReadingsView readingsAt(std::uint16_t level) const;
    std::uint16_t firstReadingLevel() const;

  private:
    std::optional<CheckConditions> conditions_;
    std::vector<KotaiWord> words_;
    KisoLevels kiso_;
    std::string source_, count_, caution_, causes_, assumption_, planText_, everyLevelText_, defeatsNote_;
    std::array<std::string, 5> remaining_, wordsPerValue_, splits_;
    bool showsPlan_ = false;
    std::vector<LevelRow> levelRows_;
};

} // namespace korvale
