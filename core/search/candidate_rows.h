#pragma once
// A result row taken apart: the individual values a word stands for and the
// six parameters they give, and the rows written out for the clipboard.

#include "core/catalogue/species_table.h"
#include "core/rules/stat_rules.h"
#include "core/search/individual_search.h"
#include "core/search/observation.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace korvale {

// The five individual values of a word in the order the candidates are shown:
// the four of the word as the parameter page enters them, then the derived HP.
inline constexpr std::array<StatCode, 5> KotaiStatOrder = {StatCode::AT, StatCode::DF, StatCode::SP,
                                                           StatCode::AG, StatCode::HP};

// The individual value `stat` (HP, AT, DF, SP or AG) of a word; the HP one derived.
std::uint16_t KotaiOf(KotaiWord word, StatCode stat);

// The name the pages give an individual value or a parameter (UTF-8): ＨＰ,
// こうげき, ぼうぎょ, とくしゅ, すばやさ, and とくこう, とくぼう for SA and SD.
const char* StatName(StatCode stat);

// Each value after the name of its stat, as the tool tips write them (UTF-8):
// "ＨＰ 3、こうげき 0、…".
std::string NamedStatValues(std::initializer_list<std::pair<StatCode, std::uint16_t>> values);
// The six parameters in the order ＨＰ, こうげき, ぼうぎょ, とくこう, とくぼう, すばやさ.
std::string NamedParameters(const ObservedParameters& p);
// The five a dose count or a gained base-point total goes to: ＨＰ, こうげき,
// ぼうぎょ, とくしゅ, すばやさ.
template <typename FiveStats> std::string NamedBasePointStats(const FiveStats& f) {
    return NamedStatValues({{StatCode::HP, f.HP},
                            {StatCode::AT, f.AT},
                            {StatCode::DF, f.DF},
                            {StatCode::SP, f.SP},
                            {StatCode::AG, f.AG}});
}

struct CandidateRow {
    KotaiWord word = 0;
    KotaiValues kotai;         // AT, DF, AG, SP as the word holds them
    std::uint16_t hpKotai = 0; // derived from their low bits
    // The parameters the word gives, in the order HP, AT, DF, SA, SD, AG.
    ObservedParameters parameters;
};

// The word's individual values and the parameters it gives `species` at
// `level` with the base levels `kiso`.
CandidateRow DecodeCandidate(KotaiWord word, const SpeciesRecord& species, std::uint16_t level,
                             const KisoLevels& kiso);

// The rows for the clipboard (UTF-8): a heading line, then one line per word,
// tab-separated: the word, the individual values こうげき, ぼうぎょ, とくしゅ,
// すばやさ, ＨＰ, and the parameters ＨＰ, こうげき, ぼうぎょ, とくこう, とくぼう,
// すばやさ at `level` with `kiso`. Every line ends with "\n".
std::string CandidateClipboardText(const std::vector<KotaiWord>& words, const SpeciesRecord& species,
                                   std::uint16_t level, const KisoLevels& kiso);

} // namespace korvale
