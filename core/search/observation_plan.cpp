#include "core/search/observation_plan.h"

#include "core/search/split_level.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace korvale {

namespace {

// The parameter is kept in 16 bits, as the formulas of the rules keep it.
std::uint16_t Shown(std::uint64_t constant, std::uint16_t kotai, std::uint16_t level) {
    return static_cast<std::uint16_t>((constant + 2 * std::uint64_t{kotai} * level) / 100);
}

// For one individual value, which of its 16 values a look tells apart: each
// value's class (values that show the same are in one class) and the number
// of classes. とくしゅ shows through two parameters, compared together.
struct Classes {
    std::array<std::uint32_t, 16> of{};
    std::uint32_t count = 0;

    template <typename ShownBy> static Classes Of(ShownBy shownBy) {
        Classes c;
        std::array<std::uint32_t, 16> seen{};
        for (std::uint16_t v = 0; v < 16; ++v) {
            const std::uint32_t p = shownBy(v);
            std::uint32_t k = 0;
            while (k < c.count && seen[k] != p)
                ++k;
            if (k == c.count)
                seen[c.count++] = p;
            c.of[v] = k;
        }
        return c;
    }
};

// A look at one level as a lookup per byte of the word: the reading's index
// (mixed radix over the five classes) is high[w >> 8] + low[w & 255] +
// hp[the HP value's bits]. Words are grouped by that index. In parameter
// order the ＨＰ class is the most significant, then こうげき, ぼうぎょ,
// とくしゅ, すばやさ, so that indices sort as the parameters do (classes are
// numbered in the order of the values, and a parameter never falls as its
// value grows unless it passes 16 bits); otherwise the ＨＰ class is the least
// significant, which keeps the words of one こうげき value close together.
struct ReadingIndex {
    enum class Order { WordOrder, ParameterOrder };
    std::array<std::uint32_t, 256> high{};
    std::array<std::uint32_t, 256> low{};
    std::array<std::uint8_t, 256> highHpBits{};
    std::array<std::uint8_t, 256> lowHpBits{};
    std::array<std::uint32_t, 16> hp{};
    std::uint32_t size = 0;
    bool eachWordApart = false;
    // Which values each of the five shows apart; two levels that part the
    // values alike group the candidates alike.
    std::array<std::array<std::uint32_t, 16>, 5> partition{};

    ReadingIndex(const SpeciesRecord& s, std::uint16_t level, const KisoLevels& kiso, Order order) {
        const StatConstants c = PrepareStatConstants(s, level, kiso);
        const Classes hpC = Classes::Of([&](std::uint16_t v) { return Shown(c.HP, v, level); });
        const Classes at = Classes::Of([&](std::uint16_t v) { return Shown(c.AT, v, level); });
        const Classes df = Classes::Of([&](std::uint16_t v) { return Shown(c.DF, v, level); });
        const Classes ag = Classes::Of([&](std::uint16_t v) { return Shown(c.AG, v, level); });
        const Classes sp = Classes::Of([&](std::uint16_t v) {
            return std::uint32_t{Shown(c.SA, v, level)} << 16 | Shown(c.SD, v, level);
        });
        // When the four values of the word each show apart, so does every word.
        eachWordApart = at.count == 16 && df.count == 16 && ag.count == 16 && sp.count == 16;
        partition = {hpC.of, at.of, df.of, ag.of, sp.of};
        std::uint32_t spanHp = 1, spanSp = 0, spanAg = 0, spanDf = 0, spanAt = 0;
        if (order == Order::WordOrder) {
            spanSp = hpC.count;
            spanAg = spanSp * sp.count;
            spanDf = spanAg * ag.count;
            spanAt = spanDf * df.count;
            size = spanAt * at.count;
        } else {
            spanAg = 1;
            spanSp = ag.count;
            spanDf = spanSp * sp.count;
            spanAt = spanDf * df.count;
            spanHp = spanAt * at.count;
            size = spanHp * hpC.count;
        }
        for (unsigned byte = 0; byte < 256; ++byte) {
            const unsigned upper = byte >> 4, lower = byte & 15;
            high[byte] = at.of[upper] * spanAt + df.of[lower] * spanDf;
            low[byte] = ag.of[upper] * spanAg + sp.of[lower] * spanSp;
            highHpBits[byte] = static_cast<std::uint8_t>((upper & 1) << 3 | (lower & 1) << 2);
            lowHpBits[byte] = static_cast<std::uint8_t>((upper & 1) << 1 | (lower & 1));
        }
        for (std::size_t v = 0; v < hp.size(); ++v)
            hp[v] = hpC.of[v] * spanHp;
    }

    std::uint32_t operator()(KotaiWord w) const {
        const unsigned h = w >> 8, l = w & 255;
        return high[h] + low[l] + hp[highHpBits[h] | lowHpBits[l]];
    }
};

ObservedParameters ParametersOf(KotaiWord w, const StatConstants& c) {
    const KotaiValues v = UnpackKotaiWord(w);
    const std::uint16_t L = c.level;
    return {Shown(c.HP, CalcHPKotai(v.AT, v.DF, v.AG, v.SP), L),
            Shown(c.AT, v.AT, L),
            Shown(c.DF, v.DF, L),
            Shown(c.SA, v.SP, L),
            Shown(c.SD, v.SP, L),
            Shown(c.AG, v.AG, L)};
}

auto Ordered(const ObservedParameters& p) {
    return std::tie(p.HP, p.AT, p.DF, p.SA, p.SD, p.AG);
}

// The joint readings of every level from the next one on: candidates stay
// together while each level so far showed them alike. Each level splits the
// groups left by the levels before it; a settled candidate stays settled, and
// a level that parts the values as the one before it splits nothing more.
void PlanEveryLevel(const SpeciesRecord& species, const std::vector<KotaiWord>& words,
                    std::uint16_t latestLevel, const KisoLevels& kiso, ObservationPlan& plan) {
    const auto n = static_cast<std::uint32_t>(words.size());
    // Candidates not yet alone: (group << 32 | reading index) beside the word.
    std::vector<std::pair<std::uint64_t, KotaiWord>> open;
    open.reserve(words.size());
    for (KotaiWord w : words)
        open.push_back({0, w});
    std::uint32_t groups = 1, worst = n;
    std::uint64_t squares = std::uint64_t{n} * n;
    std::optional<ReadingIndex> previous;
    for (int level = latestLevel + 1; level <= HighestLevel; ++level) {
        const auto L = static_cast<std::uint16_t>(level);
        if (!open.empty()) {
            const ReadingIndex index(species, L, kiso, ReadingIndex::Order::WordOrder);
            if (!previous || previous->partition != index.partition) {
                for (auto& [key, w] : open)
                    key = (key & ~std::uint64_t{0xFFFFFFFF}) | index(w);
                // The candidates stand group by group: each group is sorted on
                // its own, by the reading alone.
                const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
                for (auto first = open.begin(); first != open.end();) {
                    const std::uint64_t group = first->first >> 32;
                    auto last = first + 1;
                    while (last != open.end() && last->first >> 32 == group)
                        ++last;
                    if (last - first > 1)
                        std::sort(first, last, byKey);
                    first = last;
                }
                // Renumber the groups; drop the candidates now alone.
                std::vector<std::pair<std::uint64_t, KotaiWord>> still;
                still.reserve(open.size());
                groups = n - static_cast<std::uint32_t>(open.size());
                worst = open.empty() ? 1 : 0;
                squares = n - open.size();
                for (std::size_t i = 0; i < open.size();) {
                    std::size_t end = i + 1;
                    while (end < open.size() && open[end].first == open[i].first)
                        ++end;
                    const auto size = static_cast<std::uint32_t>(end - i);
                    worst = std::max(worst, size);
                    squares += std::uint64_t{size} * size;
                    if (size > 1)
                        for (std::size_t k = i; k < end; ++k)
                            still.push_back({std::uint64_t{groups} << 32, open[k].second});
                    ++groups;
                    i = end;
                }
                if (still.empty())
                    worst = 1;
                open = std::move(still);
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
    if (words.empty() || latestLevel >= HighestLevel)
        return plan;
    const auto n = static_cast<std::uint32_t>(words.size());
    // Candidates per reading index (at most 16^5 readings), each entry
    // stamped with the level that counted into it, so that nothing is
    // cleared between levels: the count in the low bits, the level above them.
    constexpr unsigned CountBits = 17; // up to 65536 candidates
    constexpr std::uint32_t CountMask = (1u << CountBits) - 1;
    std::vector<std::uint32_t> counts;
    std::optional<ReadingIndex> previous;
    for (int level = latestLevel + 1; level <= HighestLevel; ++level) {
        const auto L = static_cast<std::uint16_t>(level);
        const ReadingIndex index(species, L, kiso, ReadingIndex::Order::WordOrder);
        LevelOutlook outlook{L, n, 1, 1.0};
        if (previous && previous->partition == index.partition) {
            outlook = plan.levels.back();
            outlook.level = L;
        } else if (!index.eachWordApart) {
            if (counts.size() < index.size)
                counts.resize(index.size);
            std::uint32_t readings = 0, worst = 0;
            std::uint64_t squares = 0;
            const std::uint32_t stamp = std::uint32_t{L} << CountBits;
            for (KotaiWord w : words) {
                std::uint32_t& entry = counts[index(w)];
                const std::uint32_t before = (entry & ~CountMask) == stamp ? entry & CountMask : 0;
                entry = stamp | (before + 1);
                readings += before == 0;
                worst = std::max(worst, before + 1);
                squares += 2 * std::uint64_t{before} + 1;
            }
            outlook = {L, readings, worst, static_cast<double>(squares) / n};
        }
        if (!plan.settlesAll && outlook.worstLeft == 1)
            plan.settlesAll = L;
        if (!plan.firstNarrowing && outlook.worstLeft < n)
            plan.firstNarrowing = L;
        plan.levels.push_back(outlook);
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
