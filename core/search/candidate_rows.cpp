/*
 * Turns candidate words into decoded rows and display text. DecodeCandidate unpacks a word,
 * derives its HP value and feeds both, with the species' base stats and the base levels, to the
 * parameter formulas; CandidateClipboardText runs it once per word and prints each row under a
 * matching heading. NamedStatValues does the formatting for NamedParameters, and StatName supplies
 * the labels throughout. No state is kept between calls.
 */
#include "core/search/candidate_rows.h"

namespace korvale {

std::uint16_t KotaiOf(KotaiWord word, StatCode stat) {
    const KotaiValues v = UnpackKotaiWord(word);
    switch (stat) {
    case StatCode::AT:
        return v.AT;
    case StatCode::DF:
        return v.DF;
    case StatCode::AG:
        return v.AG;
    case StatCode::HP:
        return CalcHPKotai(v.AT, v.DF, v.AG, v.SP);
    default: // SP, and SA and SD, which take the SP value
        return v.SP;
    }
}

const char* StatName(StatCode stat) {
    switch (stat) {
    case StatCode::HP:
        return "ＨＰ";
    case StatCode::AT:
        return "こうげき";
    case StatCode::DF:
        return "ぼうぎょ";
    case StatCode::SA:
        return "とくこう";
    case StatCode::SD:
        return "とくぼう";
    case StatCode::AG:
        return "すばやさ";
    case StatCode::SP:
        return "とくしゅ";
    }
    // Reached only by a value outside the enumerators. It gives an empty string and not null, so
    // callers can append the result unchecked.
    return "";
}

std::string NamedStatValues(std::initializer_list<std::pair<StatCode, std::uint16_t>> values) {
    std::string out;
    for (const auto& [stat, value] : values) {
        // The text is empty only before the first item, so the separator falls between items and
        // an empty list gives "".
        if (!out.empty())
            out += "、";
        out += StatName(stat);
        out += ' ';
        out += std::to_string(value);
    }
    return out;
}

std::string NamedParameters(const ObservedParameters& p) {
    return NamedStatValues({{StatCode::HP, p.HP},
                            {StatCode::AT, p.AT},
                            {StatCode::DF, p.DF},
                            {StatCode::SA, p.SA},
                            {StatCode::SD, p.SD},
                            {StatCode::AG, p.AG}});
}

CandidateRow DecodeCandidate(KotaiWord word, const SpeciesRecord& s, std::uint16_t level,
                             const KisoLevels& k) {
    CandidateRow row;
    row.word = word;
    row.kotai = UnpackKotaiWord(word);
    const KotaiValues& v = row.kotai;
    row.hpKotai = CalcHPKotai(v.AT, v.DF, v.AG, v.SP);
    // The braces fill the fields by position, so this order must stay that of ObservedParameters.
    // SA and SD share the SP individual value and the SP base level and differ only by the
    // species' base stat.
    row.parameters = {
        CalcHPParameter(s.HP, row.hpKotai, k.HP, level), CalcStatParameter(s.AT, v.AT, k.AT, level),
        CalcStatParameter(s.DF, v.DF, k.DF, level),      CalcStatParameter(s.SA, v.SP, k.SP, level),
        CalcStatParameter(s.SD, v.SP, k.SP, level),      CalcStatParameter(s.AG, v.AG, k.AG, level)};
    return row;
}

std::string CandidateClipboardText(const std::vector<KotaiWord>& words, const SpeciesRecord& species,
                                   std::uint16_t level, const KisoLevels& kiso) {
    std::string text = "個体値";
    // The suffix tells the individual-value columns from the parameter columns below, as HP, AT,
    // DF and AG appear in both groups.
    for (StatCode stat : KotaiStatOrder)
        text += std::string("\t") + StatName(stat) + " 個体値";
    for (StatCode stat : {StatCode::HP, StatCode::AT, StatCode::DF, StatCode::SA, StatCode::SD, StatCode::AG})
        text += std::string("\t") + StatName(stat);
    text += '\n';
    text.reserve(text.size() + words.size() * 44); // a row with three-digit parameters: 4 + 5 * 3 + 6 * 4 + 1
    for (KotaiWord word : words) {
        const CandidateRow r = DecodeCandidate(word, species, level, kiso);
        const ObservedParameters& p = r.parameters;
        text += FormatKotaiWord(word);
        // This order is written out by hand and must follow the heading: KotaiStatOrder first,
        // then the six parameters. Reordering that array alone would put values under the wrong
        // names.
        for (unsigned value :
             {r.kotai.AT, r.kotai.DF, r.kotai.SP, r.kotai.AG, r.hpKotai, p.HP, p.AT, p.DF, p.SA, p.SD, p.AG})
            (text += '\t') += std::to_string(value);
        text += '\n';
    }
    return text;
}

} // namespace korvale
