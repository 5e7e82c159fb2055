#pragma once
// What a list of candidate words leaves open, stat by stat: which values of
// each individual value remain, how many words hold each, and the texts that
// say so.

#include "core/rules/stat_rules.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvale {

// The values one individual value still takes among the candidates.
struct RemainingValues {
    StatCode stat = StatCode::AT;
    std::array<std::uint32_t, 16> wordsPerValue{}; // candidates holding each value

    // Bit v set when value v remains.
    std::uint16_t mask() const;
    int distinctCount() const;
    bool settled() const { return distinctCount() == 1; }
};

struct CandidateSummary {
    std::size_t wordCount = 0;
    std::array<RemainingValues, 5> values; // in KotaiStatOrder
};

CandidateSummary SummarizeCandidates(const std::vector<KotaiWord>& words);

// The values of a mask in increasing order as ranges: a run of three or more
// consecutive values is written "12–15" (en dash), a single value or a pair
// of neighbours value by value ("4, 5": a dash saves nothing for two values
// and would hide that exactly two remain); pieces joined by `separator`.
// An empty mask gives "".
std::string ValueRangesText(std::uint16_t mask, std::string_view separator = ", ");

// "こうげき: 12–15 の 4 通り", or "こうげき: 15 に決まっています" for one value,
// or "こうげき: 当てはまる値がありません" for none (UTF-8).
std::string RemainingValuesText(const RemainingValues& values);

// The words behind each value: "12 が 1024 個、13 が 512 個" (UTF-8).
std::string WordsPerValueText(const RemainingValues& values);

// "候補 4096 個" (UTF-8).
std::string CandidateCountText(std::size_t wordCount);

} // namespace korvale
