/*
 * Counts how many candidate words hold each value of each individual value, and puts the counts
 * into words. SummarizeCandidates goes through the words once, filling three small histograms, and
 * then spreads those over the five stats. The text functions work on its finished counts: mask()
 * reduces them to one bit per remaining value, ValueRangesText writes the bits as runs, and
 * RemainingValuesText picks its sentence by how many bits are set. A word listed twice is counted
 * twice.
 */
#include "core/search/candidate_summary.h"

#include "core/search/candidate_rows.h"

#include <bit>

namespace korvale {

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
    // Counted by byte, and by the four low bits the HP value is made of, so
    // that a word costs three increments; the five counts follow from these.
    std::array<std::uint32_t, 256> perHighByte{}, perLowByte{};
    // The lowest bit of each of the four values in a word. The masked word is used directly as an
    // index, so the table has 4370 entries although only 16 can be hit.
    constexpr KotaiWord LowBits = 0x1111;
    std::array<std::uint32_t, LowBits + 1> perLowBits{};
    for (KotaiWord w : words) {
        // For example, 0x3AAA counts under high byte 0x3A, low byte 0xAA and low bits 0x1000.
        ++perHighByte[w >> 8];
        ++perLowByte[w & 0xFF];
        ++perLowBits[w & LowBits];
    }

    std::array<std::array<std::uint32_t, 16>, 5> counts{}; // by the position in KotaiStatOrder
    auto countOf = [&](StatCode stat) -> std::array<std::uint32_t, 16>& {
        for (std::size_t i = 0; i < KotaiStatOrder.size(); ++i)
            if (KotaiStatOrder[i] == stat)
                return counts[i];
        // Taken only for a stat that KotaiStatOrder lacks; the five asked for below are all in it.
        return counts[0];
    };
    for (unsigned byte = 0; byte < 256; ++byte) {
        // The high byte holds AT and DF, the low byte AG and SP.
        const KotaiValues high = UnpackKotaiWord(static_cast<KotaiWord>(byte << 8));
        const KotaiValues low = UnpackKotaiWord(static_cast<KotaiWord>(byte));
        // Sixteen bytes share each value, so the counts must be added up: AT 3 collects the high
        // bytes 0x30 to 0x3F.
        countOf(StatCode::AT)[high.AT] += perHighByte[byte];
        countOf(StatCode::DF)[high.DF] += perHighByte[byte];
        countOf(StatCode::AG)[low.AG] += perLowByte[byte];
        countOf(StatCode::SP)[low.SP] += perLowByte[byte];
    }
    for (unsigned bits = 0; bits <= LowBits; ++bits) {
        if (perLowBits[bits] == 0) // also every index that is no pattern of those bits
            continue;
        // The HP value depends on the low bits alone, so the masked word gives the same one as the
        // full word: 0x1000 has AT 1 and the rest 0, which makes HP 8.
        const KotaiValues v = UnpackKotaiWord(static_cast<KotaiWord>(bits));
        countOf(StatCode::HP)[CalcHPKotai(v.AT, v.DF, v.AG, v.SP)] += perLowBits[bits];
    }

    CandidateSummary summary;
    summary.wordCount = words.size();
    // Each word was added once per stat, so the sixteen counts of any stat sum to wordCount.
    for (std::size_t i = 0; i < KotaiStatOrder.size(); ++i)
        summary.values[i] = {KotaiStatOrder[i], counts[i]};
    return summary;
}

std::string ValueRangesText(std::uint16_t mask, std::string_view separator) {
    std::string text;
    unsigned v = 0;
    // Each round skips a clear bit or consumes a whole run. Mask 0xF030 first gives v = 4 and last
    // = 5, written as two values, then v = 12 and last = 15, written as a range: "4, 5, 12–15".
    while (v < 16) {
        if (!(mask & 1u << v)) {
            ++v;
            continue;
        }
        unsigned last = v;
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

std::string WordsPerValueText(const RemainingValues& values) {
    std::string text;
    // Values that no word holds are left out, so a stat without candidates gives "".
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
