/*
 * Condenses a list of candidate words into counts of how often each value from 0 to 15 occurs per
 * stat, and turns those counts into Japanese text. SummarizeCandidates does the counting; the text
 * functions work from its results, using a 16-bit mask in which bit v stands for value v.
 */
#include "search/candidate_summary.h"

#include "search/candidate_rows.h"

#include <bit>

namespace korvale {

// Counts of 4 for value 0 and 1 for value 3 give the mask 9, bits 0 and 3.
std::uint16_t RemainingValues::mask() const {
    std::uint16_t m = 0;
    for (unsigned v = 0; v < wordsPerValue.size(); ++v)
        if (wordsPerValue[v] != 0)
            m = static_cast<std::uint16_t>(m | 1u << v);
    return m;
}

int RemainingValues::distinctCount() const {
    return std::popcount(mask());
}

CandidateSummary SummarizeCandidates(const std::vector<KotaiWord>& words) {
    static_assert(KotaiStatOrder ==
                      std::array{StatCode::AT, StatCode::DF, StatCode::SP, StatCode::AG, StatCode::HP},
                  "the counts below are filled in this order");
    std::array<std::array<std::uint32_t, 16>, 5> counts{};
    for (KotaiWord w : words) {
        const KotaiValues v = UnpackKotaiWord(w);
        ++counts[0][v.AT];
        ++counts[1][v.DF];
        ++counts[2][v.SP];
        ++counts[3][v.AG];
        // The HP value is not unpacked from the word but calculated from the other four.
        ++counts[4][CalcHPKotai(v.AT, v.DF, v.AG, v.SP)];
    }
    CandidateSummary summary;
    summary.wordCount = words.size();
    for (std::size_t i = 0; i < KotaiStatOrder.size(); ++i)
        summary.values[i] = {KotaiStatOrder[i], counts[i]};
    return summary;
}

// Runs of three or more values are joined by a dash, shorter ones are listed singly. With mask
// 0x2E3 and separator ", " the result is "0, 1, 5–7, 9"; an empty mask gives an empty string.
std::string ValueRangesText(std::uint16_t mask, std::string_view separator) {
    std::string text;
    unsigned v = 0;
    while (v < 16) {
        if (!(mask & 1u << v)) {
            ++v;
            continue;
        }
        unsigned last = v;
        // Stops at 15, the highest value the mask can hold.
        while (last + 1 < 16 && (mask & 1u << (last + 1)))
            ++last;
        if (!text.empty())
            text += separator;
        if (last - v >= 2) {
            text += std::to_string(v) + "–" + std::to_string(last);
        } else {
            text += std::to_string(v);
            if (last != v)
                text += std::string(separator) + std::to_string(last);
        }
        v = last + 1;
    }
    return text;
}

std::string RemainingValuesText(const RemainingValues& values) {
    const std::string head = std::string(StatName(values.stat)) + ": ";
    const int count = values.distinctCount();
    if (count == 0)
        return head + "当てはまる値がありません";
    if (count == 1)
        return head + ValueRangesText(values.mask()) + " に決まっています";
    return head + ValueRangesText(values.mask()) + " の " + std::to_string(count) + " 通り";
}

// Values without any word are skipped, so the text is empty when no candidates remain.
std::string WordsPerValueText(const RemainingValues& values) {
    std::string text;
    for (unsigned v = 0; v < values.wordsPerValue.size(); ++v) {
        if (values.wordsPerValue[v] == 0)
            continue;
        if (!text.empty())
            text += "、";
        text += std::to_string(v) + " が " + std::to_string(values.wordsPerValue[v]) + " 個";
    }
    return text;
}

std::string CandidateCountText(std::size_t wordCount) {
    return "候補 " + std::to_string(wordCount) + " 個";
}

} // namespace korvale
