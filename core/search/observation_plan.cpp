#include "core/search/observation_plan.h"

#include "core/search/candidate_rows.h"
#include "core/search/reading_index.h"

#include <algorithm>
#include <array>
#include <bit>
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

// The values of a word as one bit per value, 16 bits for each of the four
// before ＨＰ in KotaiStatOrder, from what each byte holds; the ＨＰ value,
// which takes a bit of both, on its own.
struct ValueBits {
    static_assert(KotaiStatOrder[4] == StatCode::HP);
    std::array<std::uint64_t, 256> ofHigh{}, ofLow{};
    std::array<std::uint8_t, 256> hpOfHigh{}, hpOfLow{}; // the ＨＰ value's bits each byte holds

    ValueBits() {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const auto high = static_cast<KotaiWord>(byte << 8), low = static_cast<KotaiWord>(byte);
            hpOfHigh[byte] = static_cast<std::uint8_t>(KotaiOf(high, StatCode::HP));
            hpOfLow[byte] = static_cast<std::uint8_t>(KotaiOf(low, StatCode::HP));
            for (std::size_t i = 0; i + 1 < KotaiStatOrder.size(); ++i)
                if (KotaiStatOrder[i] == StatCode::AT || KotaiStatOrder[i] == StatCode::DF)
                    ofHigh[byte] |= std::uint64_t{1} << (16 * i + KotaiOf(high, KotaiStatOrder[i]));
                else
                    ofLow[byte] |= std::uint64_t{1} << (16 * i + KotaiOf(low, KotaiStatOrder[i]));
        }
    }
    std::uint64_t operator()(KotaiWord w) const { return ofHigh[w >> 8] | ofLow[w & 255]; }
    std::uint16_t hp(KotaiWord w) const {
        return static_cast<std::uint16_t>(1u << (hpOfHigh[w >> 8] | hpOfLow[w & 255]));
    }
    // Per value in KotaiStatOrder, the values set in `bits` and `hp`.
    static std::array<std::uint16_t, 5> Split(std::uint64_t bits, std::uint16_t hp) {
        return {static_cast<std::uint16_t>(bits), static_cast<std::uint16_t>(bits >> 16),
                static_cast<std::uint16_t>(bits >> 32), static_cast<std::uint16_t>(bits >> 48), hp};
    }
};

// For each reading of `index`, the values of each of the five its candidates hold.
std::vector<std::array<std::uint16_t, 5>> HeldValues(const std::vector<KotaiWord>& words,
                                                     const ReadingIndex& index) {
    const ValueBits bitsOf;
    std::vector<std::uint64_t> held;
    std::vector<std::uint16_t> heldHp;
    std::vector<std::uint32_t> slotOf(index.size, 0xFFFFFFFF);
    for (KotaiWord w : words) {
        std::uint32_t& slot = slotOf[index(w)];
        if (slot == 0xFFFFFFFF) {
            slot = static_cast<std::uint32_t>(held.size());
            held.push_back(0);
            heldHp.push_back(0);
        }
        held[slot] |= bitsOf(w);
        heldHp[slot] = static_cast<std::uint16_t>(heldHp[slot] | bitsOf.hp(w));
    }
    std::vector<std::array<std::uint16_t, 5>> byReading(held.size());
    for (std::size_t r = 0; r < held.size(); ++r)
        byReading[r] = ValueBits::Split(held[r], heldHp[r]);
    return byReading;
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

// The candidates by their high byte: the low bytes of those of high byte h
// lie at low[first[h]] up to low[first[h + 1]].
struct WordsByHigh {
    std::array<std::uint32_t, 257> first{};
    std::vector<std::uint8_t> low;
};

// The high bytes that hold candidates, those whose readings share a band of
// indices (the same high part) next to each other.
struct BandOrder {
    std::array<std::pair<std::uint32_t, std::uint8_t>, 256> highs;
    std::size_t count = 0;

    BandOrder(const ReadingIndex& index, const std::array<std::uint32_t, 257>& first) {
        for (unsigned h = 0; h < 256; ++h)
            if (first[h + 1] > first[h])
                highs[count++] = {index.high[h], static_cast<std::uint8_t>(h)};
        std::sort(highs.begin(), highs.begin() + static_cast<std::ptrdiff_t>(count));
    }
    // The end of the band that starts at k.
    std::size_t bandEnd(std::size_t k) const {
        std::size_t end = k + 1;
        while (end < count && highs[end].first == highs[k].first)
            ++end;
        return end;
    }
};

// The joint readings of every level from the next one on: candidates stay
// together while each level so far showed them alike. A value's parameter at
// a level depends on that value alone, so the levels so far read together
// are one reading whose classes are those shared at every level: each level
// refines the classes left by the levels before it, and only the candidates
// not yet alone are counted again, and only when the classes changed.
void PlanEveryLevel(const WordsByHigh& words,
                    const std::vector<std::array<std::array<std::uint32_t, 16>, 5>>& partitions,
                    ObservationPlan& plan) {
    const auto n = static_cast<std::uint32_t>(words.low.size());
    WordsByHigh open = words;
    std::uint32_t openCount = n;
    std::array<ValueClasses, 5> joint{};
    for (ValueClasses& c : joint)
        c.count = 1;
    std::uint32_t groups = 1, worst = n;
    std::uint64_t squares = std::uint64_t{n} * n;
    // Per reading of a band: the band that last counted into it (a running
    // stamp, so that nothing is cleared) above the candidates counted.
    std::vector<std::uint64_t> band;
    std::uint64_t stamp = 0;
    for (std::size_t k = 0; k < plan.levels.size(); ++k) {
        const LevelOutlook& look = plan.levels[k];
        // A level at which every candidate reads alike parts no group.
        if (openCount != 0 && look.readings != 1) {
            bool refined = false;
            for (std::size_t i = 0; i < joint.size(); ++i) {
                const ValueClasses both = ValueClasses::Of(
                    [&](std::uint16_t v) { return joint[i].of[v] << 8 | partitions[k][i][v]; });
                refined = refined || both.count != joint[i].count;
                joint[i] = both;
            }
            if (refined) {
                const ReadingIndex index(joint, ReadingIndex::Order::WordOrder);
                const std::uint32_t alone = n - openCount;
                std::uint32_t openGroups = 0, openWorst = 0;
                std::uint64_t openSquares = 0;
                std::array<std::uint32_t, 256> kept{};
                if (!index.eachWordApart) {
                    if (band.size() < index.lowSpan)
                        band.resize(index.lowSpan);
                    const BandOrder order(index, open.first);
                    for (std::size_t b = 0; b < order.count;) {
                        const std::size_t end = order.bandEnd(b);
                        stamp += std::uint64_t{1} << 32;
                        for (std::size_t j = b; j < end; ++j) {
                            const unsigned h = order.highs[j].second;
                            const std::array<std::uint32_t, 256>& lowPart =
                                index.lowWithHp[index.highHpBits[h] >> 2];
                            for (std::uint32_t at = open.first[h]; at < open.first[h + 1]; ++at) {
                                std::uint64_t& entry = band[lowPart[open.low[at]]];
                                if ((entry & ~std::uint64_t{0xFFFFFFFF}) != stamp)
                                    entry = stamp;
                                const auto before = static_cast<std::uint32_t>(entry);
                                openGroups += before == 0;
                                openWorst = std::max(openWorst, before + 1);
                                openSquares += 2 * std::uint64_t{before} + 1;
                                ++entry;
                            }
                        }
                        // The candidates that still share their reading stay open.
                        for (std::size_t j = b; j < end; ++j) {
                            const unsigned h = order.highs[j].second;
                            const std::array<std::uint32_t, 256>& lowPart =
                                index.lowWithHp[index.highHpBits[h] >> 2];
                            std::uint32_t to = open.first[h];
                            for (std::uint32_t at = open.first[h]; at < open.first[h + 1]; ++at) {
                                const std::uint8_t low = open.low[at];
                                open.low[to] = low;
                                to += static_cast<std::uint32_t>(band[lowPart[low]]) > 1;
                            }
                            kept[h] = to - open.first[h];
                        }
                        b = end;
                    }
                }
                // Each high byte's open candidates were kept at the start of
                // its own range; close the gaps.
                std::uint32_t to = 0;
                for (unsigned h = 0; h < 256; ++h) {
                    const std::uint32_t from = open.first[h];
                    open.first[h] = to;
                    std::copy_n(open.low.begin() + from, kept[h], open.low.begin() + to);
                    to += kept[h];
                }
                open.first[256] = to;
                openCount = to;
                if (index.eachWordApart) {
                    openGroups = n - alone;
                    openWorst = 1;
                    openSquares = n - alone;
                }
                groups = alone + openGroups;
                worst = openWorst;
                squares = alone + openSquares;
            }
        }
        const LevelOutlook outlook{look.level, groups, worst, static_cast<double>(squares) / n};
        if (!plan.settlesAllEveryLevel && outlook.worstLeft == 1)
            plan.settlesAllEveryLevel = look.level;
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
    const ValueBits bitsOf;
    std::uint64_t seen = 0;
    std::uint16_t seenHp = 0;
    for (KotaiWord w : words) {
        seen |= bitsOf(w);
        seenHp = static_cast<std::uint16_t>(seenHp | bitsOf.hp(w));
    }
    const std::array<std::uint16_t, 5> present = ValueBits::Split(seen, seenHp);
    std::uint32_t open = 0; // bit i: value i has two values no level has parted yet
    for (std::size_t i = 0; i < plan.splits.size(); ++i) {
        SplitLevels& split = plan.splits[i];
        split.stat = KotaiStatOrder[i];
        split.values = present[i];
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
    WordsByHigh byHigh{firstOfHigh, std::vector<std::uint8_t>(words.size())};
    std::vector<std::uint8_t>& lowBytes = byHigh.low;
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
    // Each level's classes, for the levels read together.
    std::vector<std::array<std::array<std::uint32_t, 16>, 5>> partitions;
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
        partitions.push_back(index.partition);
        const bool partsAnew = !previous || previous->partition != index.partition;
        LevelOutlook outlook{L, n, 1, 1.0};
        std::uint32_t clashes = 0; // bit i: some reading leaves two values of value i
        if (!partsAnew) {
            outlook = plan.levels.back();
            outlook.level = L;
        } else if (!index.eachWordApart) {
            if (band.size() < index.lowSpan)
                band.resize(index.lowSpan);
            const BandOrder order(index, firstOfHigh);
            // Only a candidate whose reading already holds another costs more
            // than a store: the readings, the largest and the sum of the
            // squared group sizes follow from the repeats and the pairs.
            std::uint32_t repeats = 0, worst = 1, differ = 0;
            std::uint64_t pairs = 0; // the candidates before each one in its reading
            for (std::size_t k = 0; k < order.count; ++k) {
                if (k == 0 || order.highs[k].first != order.highs[k - 1].first)
                    stamp += std::uint64_t{1} << StampShift;
                const unsigned h = order.highs[k].second;
                const std::uint32_t* lowPart = index.lowWithHp[index.highHpBits[h] >> 2].data();
                for (std::uint32_t at = firstOfHigh[h], last = firstOfHigh[h + 1]; at < last; ++at) {
                    std::uint64_t& entry = band[lowPart[lowBytes[at]]];
                    const std::uint32_t v = valuesByHigh[at];
                    if ((entry & StampMask) != stamp) {
                        entry = stamp | std::uint64_t{v} << ValuesShift | 1;
                        continue;
                    }
                    const auto before = static_cast<std::uint32_t>(entry & CountMask);
                    ++repeats;
                    worst = std::max(worst, before + 1);
                    pairs += before;
                    // The bits in which some candidate's values differ from the first one's.
                    differ |= static_cast<std::uint32_t>(entry >> ValuesShift) ^ v;
                    ++entry;
                }
            }
            const std::uint32_t readings = n - repeats;
            const std::uint64_t squares = n + 2 * pairs;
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
            NoteSplits(plan.splits, open, clashes, L, [&] { return HeldValues(words, index); });
        previous = index;
    }
    PlanEveryLevel(byHigh, partitions, plan);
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
