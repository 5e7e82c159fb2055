#include "core/search/observation_plan.h"

#include "core/search/candidate_rows.h"
#include "core/search/reading_index.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <tuple>

namespace korvale {

namespace {

ObservedParameters ParametersOf(KotaiWord w, const StatConstants& c) {
    const KotaiValues v = UnpackKotaiWord(w);
    const std::uint16_t L = c.level;
    return {ShownParameter(c.HP, CalcHPKotai(v.AT, v.DF, v.AG, v.SP), L),
            ShownParameter(c.AT, v.AT, L),
            ShownParameter(c.DF, v.DF, L),
            ShownParameter(c.SA, v.SP, L),
            ShownParameter(c.SD, v.SP, L),
            ShownParameter(c.AG, v.AG, L)};
}

auto Ordered(const ObservedParameters& p) {
    return std::tie(p.HP, p.AT, p.DF, p.SA, p.SD, p.AG);
}

// The values of one individual value that some reading joins, merged into
// groups as the readings come.
class ValueGroups {
  public:
    void join(std::uint16_t values) {
        std::uint16_t merged = values;
        for (unsigned rest = values; rest; rest &= rest - 1)
            merged = static_cast<std::uint16_t>(merged | groupOf_[std::countr_zero(rest)]);
        for (unsigned rest = merged; rest; rest &= rest - 1)
            groupOf_[std::countr_zero(rest)] = merged;
    }
    // The groups of `values`, ordered by their smallest value.
    std::vector<std::uint16_t> of(std::uint16_t values) const {
        std::vector<std::uint16_t> groups;
        for (unsigned rest = values; rest; rest &= rest - 1) {
            const int v = std::countr_zero(rest);
            const std::uint16_t g = groupOf_[v] ? groupOf_[v] : static_cast<std::uint16_t>(1u << v);
            if (std::countr_zero(static_cast<unsigned>(g)) == v)
                groups.push_back(g);
        }
        return groups;
    }

  private:
    std::array<std::uint16_t, 16> groupOf_{};
};

// For each reading of `index`, the values of each of the five its candidates hold.
std::vector<std::array<std::uint16_t, 5>> HeldValues(const std::vector<KotaiWord>& words,
                                                     const std::vector<std::uint32_t>& values,
                                                     const ReadingIndex& index) {
    std::vector<std::array<std::uint16_t, 5>> held;
    std::vector<std::uint32_t> slotOf(index.size, 0xFFFFFFFF);
    for (std::size_t w = 0; w < words.size(); ++w) {
        std::uint32_t& slot = slotOf[index(words[w])];
        if (slot == 0xFFFFFFFF) {
            slot = static_cast<std::uint32_t>(held.size());
            held.push_back({});
        }
        std::array<std::uint16_t, 5>& h = held[slot];
        for (std::size_t i = 0; i < h.size(); ++i)
            h[i] = static_cast<std::uint16_t>(h[i] | 1u << (values[w] >> 4 * i & 15));
    }
    return held;
}

// What a look at `level` tells each value still `open`: settled when no
// reading leaves two of its values (`clashes` says which do); parted for the
// first time when its readings fall into more than one group of values. The
// groups need every reading's values, gathered only then.
template <typename Held>
void NoteSplits(std::array<SplitLevels, 5>& splits, std::uint32_t& open, std::uint32_t clashes,
                std::uint16_t level, Held held) {
    std::optional<std::vector<std::array<std::uint16_t, 5>>> readings;
    for (std::size_t i = 0; i < splits.size(); ++i) {
        if (!(open >> i & 1))
            continue;
        SplitLevels& split = splits[i];
        if (!(clashes >> i & 1)) {
            split.allApart = level;
            open &= ~(1u << i);
            if (!split.firstSplit) {
                split.firstSplit = level;
                split.groups = ValueGroups().of(split.values);
            }
            continue;
        }
        if (split.firstSplit)
            continue;
        if (!readings)
            readings = held();
        ValueGroups groups;
        for (const std::array<std::uint16_t, 5>& h : *readings)
            if (h[i] & (h[i] - 1))
                groups.join(h[i]);
        std::vector<std::uint16_t> parts = groups.of(split.values);
        if (parts.size() > 1) {
            split.firstSplit = level;
            split.groups = std::move(parts);
        }
    }
}

// The joint readings of every level from the next one on: candidates stay
// together while each level so far showed them alike. Each level splits the
// groups left by the levels before it; a settled candidate stays settled, and
// a level that parts the values as the one before it splits nothing more.
void PlanEveryLevel(const SpeciesRecord& species, const std::vector<KotaiWord>& words,
                    std::uint16_t latestLevel, const KisoLevels& kiso, ObservationPlan& plan) {
    const auto n = static_cast<std::uint32_t>(words.size());
    // The candidates not yet alone, group by group: group g holds
    // open[starts[g]] up to open[starts[g + 1]].
    std::vector<KotaiWord> open = words, still;
    std::vector<std::uint32_t> starts = {0, n}, stillStarts;
    still.reserve(words.size());
    // Per reading index, the group that last met it (a running stamp, so that
    // nothing is cleared) and the part of that group it names.
    // As large as any level's indices can be (16^5), taken from the system
    // already zeroed: only the pages the readings touch are ever written, where
    // a table grown level by level would be cleared again and again.
    const std::unique_ptr<std::uint64_t[], decltype(&std::free)> partOf(
        static_cast<std::uint64_t*>(std::calloc(std::size_t{1} << 20, sizeof(std::uint64_t))), &std::free);
    if (!partOf)
        throw std::bad_alloc();
    std::uint64_t stamp = 0;
    std::vector<std::uint32_t> part(words.size()), counts;
    std::vector<KotaiWord> sorted(words.size());
    std::uint32_t groups = 1, worst = n;
    std::uint64_t squares = std::uint64_t{n} * n;
    std::optional<ReadingIndex> previous;
    for (int level = latestLevel + 1; level <= HighestLevel; ++level) {
        const auto L = static_cast<std::uint16_t>(level);
        // A level at which every candidate reads alike parts no group.
        const bool allAlike = plan.levels[static_cast<std::size_t>(level - latestLevel - 1)].readings == 1;
        if (!open.empty() && !allAlike) {
            const ReadingIndex index(species, L, kiso, ReadingIndex::Order::WordOrder);
            if (!previous || previous->partition != index.partition) {
                still.clear();
                stillStarts.assign(1, 0);
                groups = n - static_cast<std::uint32_t>(open.size());
                worst = open.empty() ? 1 : 0;
                squares = n - open.size();
                // Each group's candidates numbered by the part their reading
                // falls in (in the order the parts are met), then laid out part
                // by part; the parts of more than one stay open.
                const auto keep = [&](const KotaiWord* first, std::uint32_t size) {
                    worst = std::max(worst, size);
                    squares += std::uint64_t{size} * size;
                    ++groups;
                    if (size > 1) {
                        still.insert(still.end(), first, first + size);
                        stillStarts.push_back(static_cast<std::uint32_t>(still.size()));
                    }
                };
                for (std::size_t g = 0; g + 1 < starts.size(); ++g) {
                    const std::uint32_t first = starts[g], last = starts[g + 1];
                    ++stamp;
                    std::uint32_t parts = 0;
                    for (std::uint32_t k = first; k < last; ++k) {
                        std::uint64_t& entry = partOf[index(open[k])];
                        if (entry >> 32 != stamp)
                            entry = stamp << 32 | parts++;
                        part[k] = static_cast<std::uint32_t>(entry);
                    }
                    if (parts == 1) {
                        keep(&open[first], last - first);
                        continue;
                    }
                    counts.assign(parts + 1, 0);
                    for (std::uint32_t k = first; k < last; ++k)
                        ++counts[part[k] + 1];
                    for (std::uint32_t p = 1; p <= parts; ++p)
                        counts[p] += counts[p - 1];
                    for (std::uint32_t k = first; k < last; ++k)
                        sorted[first + counts[part[k]]++] = open[k];
                    // counts[p] now ends part p.
                    for (std::uint32_t p = 0, begin = first; p < parts; ++p) {
                        const std::uint32_t end = first + counts[p];
                        keep(&sorted[begin], end - begin);
                        begin = end;
                    }
                }
                if (still.empty())
                    worst = 1;
                open.swap(still);
                starts.swap(stillStarts);
                previous = index;
            }
        }
        const LevelOutlook outlook{L, groups, worst, static_cast<double>(squares) / n};
        if (!plan.settlesAllEveryLevel && outlook.worstLeft == 1)
            plan.settlesAllEveryLevel = L;
        plan.everyLevel.push_back(outlook);
    }
}

} // namespace

ObservationPlan PlanNextObservation(const SpeciesRecord& species, const std::vector<KotaiWord>& words,
                                    std::uint16_t latestLevel, const KisoLevels& kiso) {
    ObservationPlan plan;
    plan.candidates = words.size();
    // Each word's five values, a nibble each in KotaiStatOrder, put together
    // from what its high byte and its low byte hold (the ＨＰ value takes a
    // bit of each of the four).
    std::array<std::uint32_t, 256> ofHigh{}, ofLow{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (std::size_t i = 0; i < KotaiStatOrder.size(); ++i) {
            const auto high = static_cast<KotaiWord>(byte << 8), low = static_cast<KotaiWord>(byte);
            ofHigh[byte] |= std::uint32_t{KotaiOf(high, KotaiStatOrder[i])} << 4 * i;
            ofLow[byte] |= std::uint32_t{KotaiOf(low, KotaiStatOrder[i])} << 4 * i;
        }
    std::vector<std::uint32_t> values(words.size());
    for (std::size_t w = 0; w < words.size(); ++w)
        values[w] = ofHigh[words[w] >> 8] | ofLow[words[w] & 255];
    std::uint32_t open = 0; // bit i: value i has two values no level has parted yet
    for (std::size_t i = 0; i < plan.splits.size(); ++i) {
        SplitLevels& split = plan.splits[i];
        split.stat = KotaiStatOrder[i];
        for (std::uint32_t v : values)
            split.values = static_cast<std::uint16_t>(split.values | 1u << (v >> 4 * i & 15));
        if (std::popcount(split.values) > 1)
            open |= 1u << i;
    }
    if (words.empty() || latestLevel >= HighestLevel)
        return plan;
    const auto n = static_cast<std::uint32_t>(words.size());
    // The words by their high byte. The readings of one high byte lie in a
    // band of indices shared only with the high bytes of the same high part,
    // so a level is counted band by band in one small table that stays in
    // the cache, rather than in one as large as every index.
    std::array<std::uint32_t, 257> firstOfHigh{};
    for (KotaiWord w : words)
        ++firstOfHigh[(w >> 8) + 1];
    for (std::size_t h = 1; h < firstOfHigh.size(); ++h)
        firstOfHigh[h] += firstOfHigh[h - 1];
    std::vector<std::uint8_t> lowBytes(words.size());
    std::vector<std::uint32_t> valuesByHigh(words.size());
    {
        std::array<std::uint32_t, 256> next{};
        std::copy(firstOfHigh.begin(), firstOfHigh.end() - 1, next.begin());
        for (std::size_t w = 0; w < words.size(); ++w) {
            const std::uint32_t at = next[words[w] >> 8]++;
            lowBytes[at] = static_cast<std::uint8_t>(words[w] & 255);
            valuesByHigh[at] = values[w];
        }
    }
    // Per reading of a band, one entry stamped with the band that last
    // counted into it, so that nothing is cleared between bands: the
    // candidates counted (17 bits), the stamp (22 bits) and the five values of
    // the first candidate (20 bits).
    constexpr unsigned StampShift = 17, ValuesShift = 39;
    constexpr std::uint64_t CountMask = (std::uint64_t{1} << StampShift) - 1;
    constexpr std::uint64_t StampMask = ((std::uint64_t{1} << 22) - 1) << StampShift;
    std::vector<std::uint64_t> band;
    std::uint64_t stamp = 0;
    std::optional<ReadingIndex> previous;
    for (int level = latestLevel + 1; level <= HighestLevel; ++level) {
        const auto L = static_cast<std::uint16_t>(level);
        const ReadingIndex index(species, L, kiso, ReadingIndex::Order::WordOrder);
        const bool partsAnew = !previous || previous->partition != index.partition;
        LevelOutlook outlook{L, n, 1, 1.0};
        std::uint32_t clashes = 0; // bit i: some reading leaves two values of value i
        if (!partsAnew) {
            outlook = plan.levels.back();
            outlook.level = L;
        } else if (!index.eachWordApart) {
            if (band.size() < index.lowSpan)
                band.resize(index.lowSpan);
            // The high bytes present, those of one high part together.
            std::array<std::pair<std::uint32_t, std::uint8_t>, 256> highs;
            std::size_t highCount = 0;
            for (unsigned h = 0; h < 256; ++h)
                if (firstOfHigh[h + 1] > firstOfHigh[h])
                    highs[highCount++] = {index.high[h], static_cast<std::uint8_t>(h)};
            std::sort(highs.begin(), highs.begin() + static_cast<std::ptrdiff_t>(highCount));
            std::uint32_t readings = 0, worst = 0, differ = 0;
            std::uint64_t squares = 0;
            for (std::size_t k = 0; k < highCount; ++k) {
                if (k == 0 || highs[k].first != highs[k - 1].first)
                    stamp += std::uint64_t{1} << StampShift;
                const unsigned h = highs[k].second;
                const std::array<std::uint32_t, 256>& lowPart = index.lowWithHp[index.highHpBits[h] >> 2];
                for (std::uint32_t at = firstOfHigh[h]; at < firstOfHigh[h + 1]; ++at) {
                    std::uint64_t& entry = band[lowPart[lowBytes[at]]];
                    const std::uint32_t v = valuesByHigh[at];
                    if ((entry & StampMask) != stamp) {
                        entry = stamp | std::uint64_t{v} << ValuesShift | 1;
                        ++readings;
                        worst = std::max(worst, 1u);
                        ++squares;
                        continue;
                    }
                    const auto before = static_cast<std::uint32_t>(entry & CountMask);
                    worst = std::max(worst, before + 1);
                    squares += 2 * std::uint64_t{before} + 1;
                    // The bits in which some candidate's values differ from the first one's.
                    differ |= static_cast<std::uint32_t>(entry >> ValuesShift) ^ v;
                    ++entry;
                }
            }
            // Which of the five values some reading holds differently.
            for (std::size_t i = 0; i < KotaiStatOrder.size(); ++i)
                if (differ >> 4 * i & 15)
                    clashes |= 1u << i;
            outlook = {L, readings, worst, static_cast<double>(squares) / n};
        }
        if (!plan.settlesAll && outlook.worstLeft == 1)
            plan.settlesAll = L;
        if (!plan.firstNarrowing && outlook.worstLeft < n)
            plan.firstNarrowing = L;
        plan.levels.push_back(outlook);
        if (open && partsAnew)
            NoteSplits(plan.splits, open, clashes, L, [&] { return HeldValues(words, values, index); });
        previous = index;
    }
    PlanEveryLevel(species, words, latestLevel, kiso, plan);
    return plan;
}

std::vector<Reading> ReadingsAt(const SpeciesRecord& species, const std::vector<KotaiWord>& words,
                                std::uint16_t level, const KisoLevels& kiso) {
    // Sorted by reading index, then word: each reading's words come together, in order.
    const ReadingIndex index(species, level, kiso, ReadingIndex::Order::ParameterOrder);
    std::vector<std::uint64_t> keyed(words.size());
    for (std::size_t i = 0; i < words.size(); ++i)
        keyed[i] = std::uint64_t{index(words[i])} << 16 | words[i];
    std::sort(keyed.begin(), keyed.end());
    const StatConstants c = PrepareStatConstants(species, level, kiso);
    std::vector<Reading> readings;
    for (std::size_t i = 0; i < keyed.size();) {
        std::size_t end = i + 1;
        while (end < keyed.size() && keyed[end] >> 16 == keyed[i] >> 16)
            ++end;
        Reading r;
        r.parameters = ParametersOf(static_cast<KotaiWord>(keyed[i]), c);
        r.words.reserve(end - i);
        for (; i < end; ++i)
            r.words.push_back(static_cast<KotaiWord>(keyed[i]));
        readings.push_back(std::move(r));
    }
    // A parameter past 16 bits wraps and can fall as its value grows.
    auto byParameters = [](const Reading& a, const Reading& b) {
        return Ordered(a.parameters) < Ordered(b.parameters);
    };
    if (!std::is_sorted(readings.begin(), readings.end(), byParameters))
        std::sort(readings.begin(), readings.end(), byParameters);
    return readings;
}

KisoLevels KisoLevelsWithDefeats(const DopingCounts& doping, const KisoTotals& defeats) {
    auto level = [](std::uint16_t doses, std::int64_t gained) {
        const std::int64_t points = std::int64_t{DopingKisoPoints(doses)} + std::max<std::int64_t>(gained, 0);
        return KisoLevel(static_cast<std::int32_t>(std::min<std::int64_t>(points, 65535)));
    };
    return {level(doping.HP, defeats.HP), level(doping.AT, defeats.AT), level(doping.DF, defeats.DF),
            level(doping.SP, defeats.SP), level(doping.AG, defeats.AG)};
}

} // namespace korvale
