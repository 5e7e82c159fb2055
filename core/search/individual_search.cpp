#include "core/search/individual_search.h"

#include <array>

namespace korvale {

KisoLevels DopingKisoLevels(const DopingCounts& d, const GainedKiso& g) {
    // At most 65535 doses of 2560 points and 65535 points more: within 32 bits.
    auto level = [](std::uint16_t doses, std::uint16_t gained) {
        return KisoLevel(DopingKisoPoints(doses) + std::int32_t{gained});
    };
    return {level(d.HP, g.HP), level(d.AT, g.AT), level(d.DF, g.DF), level(d.SP, g.SP), level(d.AG, g.AG)};
}

StatConstants PrepareStatConstants(const SpeciesRecord& species, std::uint16_t level,
                                   const KisoLevels& kiso) {
    const std::uint64_t L = level;
    StatConstants c;
    c.HP = 2 * std::uint64_t{species.HP} * L + (100 + std::uint64_t{kiso.HP}) * L + 1000;
    c.AT = 2 * std::uint64_t{species.AT} * L + std::uint64_t{kiso.AT} * L + 500;
    c.DF = 2 * std::uint64_t{species.DF} * L + std::uint64_t{kiso.DF} * L + 500;
    c.SA = 2 * std::uint64_t{species.SA} * L + std::uint64_t{kiso.SP} * L + 500;
    c.SD = 2 * std::uint64_t{species.SD} * L + std::uint64_t{kiso.SP} * L + 500;
    c.AG = 2 * std::uint64_t{species.AG} * L + std::uint64_t{kiso.AG} * L + 500;
    c.level = level;
    return c;
}

namespace {

// The parameter is stored as 16 bits, as the formulas of the rules store it.
bool ParameterIs(std::uint64_t constant, std::uint16_t kotai, std::uint16_t level, std::uint16_t observed) {
    return static_cast<std::uint16_t>((constant + 2 * std::uint64_t{kotai} * level) / 100) == observed;
}

// The word test split into two byte lookups. The high byte (AT, DF) maps to
// the set of low-bit pairs (AG & 1, SP & 1) that complete an HP individual
// value fitting the observed HP; the low byte (AG, SP) maps to its own pair as
// a single bit. A word matches when the two masks meet.
struct MatchTables {
    std::array<std::uint8_t, 256> high{};
    std::array<std::uint8_t, 256> low{};

    MatchTables(const StatConstants& c, const ObservedParameters& o) {
        const std::uint16_t L = c.level;
        std::array<bool, 16> hp{}, at{}, df{}, sa{}, sd{}, ag{};
        for (std::uint16_t kotai = 0; kotai < 16; ++kotai) {
            hp[kotai] = ParameterIs(c.HP, kotai, L, o.HP);
            at[kotai] = ParameterIs(c.AT, kotai, L, o.AT);
            df[kotai] = ParameterIs(c.DF, kotai, L, o.DF);
            sa[kotai] = ParameterIs(c.SA, kotai, L, o.SA);
            sd[kotai] = ParameterIs(c.SD, kotai, L, o.SD);
            ag[kotai] = ParameterIs(c.AG, kotai, L, o.AG);
        }
        for (unsigned byte = 0; byte < 256; ++byte) {
            const unsigned upper = byte >> 4, lower = byte & 15;
            if (ag[upper] && sa[lower] && sd[lower])
                low[byte] = static_cast<std::uint8_t>(1u << ((upper & 1) << 1 | (lower & 1)));
            if (at[upper] && df[lower]) {
                const unsigned hpHigh = (upper & 1) << 3 | (lower & 1) << 2;
                unsigned mask = 0;
                for (unsigned pair = 0; pair < 4; ++pair)
                    if (hp[hpHigh | pair])
                        mask |= 1u << pair;
                high[byte] = static_cast<std::uint8_t>(mask);
            }
        }
    }

    bool matches(KotaiWord w) const { return (high[w >> 8] & low[w & 255]) != 0; }

    std::size_t countAll() const {
        std::array<std::size_t, 16> lowByMask{};
        for (std::uint8_t m : low)
            ++lowByMask[m];
        std::size_t n = 0;
        for (std::uint8_t h : high)
            for (unsigned pair = 0; pair < 4; ++pair)
                if (h & (1u << pair))
                    n += lowByMask[1u << pair];
        return n;
    }

    // Appends every matching word in increasing order. The low bytes a high
    // byte's mask accepts are listed once per mask, so each high byte copies
    // its run of words without testing them again.
    void appendMatches(std::vector<KotaiWord>& found) const {
        std::array<std::array<std::uint8_t, 256>, 16> lowBytes;
        std::array<std::uint16_t, 16> lowCount{};
        std::array<bool, 16> listed{};
        std::size_t total = 0;
        for (unsigned h = 0; h < 256; ++h) {
            const std::uint8_t mask = high[h];
            if (mask && !listed[mask]) {
                for (unsigned byte = 0; byte < 256; ++byte)
                    if (low[byte] & mask)
                        lowBytes[mask][lowCount[mask]++] = static_cast<std::uint8_t>(byte);
                listed[mask] = true;
            }
            total += lowCount[mask];
        }
        const std::size_t first = found.size();
        found.resize(first + total);
        KotaiWord* out = found.data() + first;
        for (unsigned h = 0; h < 256; ++h) {
            const std::uint8_t mask = high[h];
            const std::uint8_t* bytes = lowBytes[mask].data();
            const unsigned upper = h << 8;
            for (unsigned i = 0, n = lowCount[mask]; i < n; ++i)
                out[i] = static_cast<KotaiWord>(upper | bytes[i]);
            out += lowCount[mask];
        }
    }

    // Calls found(w) for every matching word in increasing order, skipping
    // high bytes that cannot match and visiting only low bytes that can.
    template <typename Found> void forEachMatch(Found&& found) const {
        std::array<std::uint8_t, 256> lowBytes;
        std::size_t lowCount = 0;
        for (unsigned byte = 0; byte < 256; ++byte)
            if (low[byte])
                lowBytes[lowCount++] = static_cast<std::uint8_t>(byte);
        if (lowCount == 0)
            return;
        for (unsigned h = 0; h < 256; ++h) {
            const std::uint8_t mask = high[h];
            if (!mask)
                continue;
            for (std::size_t i = 0; i < lowCount; ++i)
                if (mask & low[lowBytes[i]])
                    found(static_cast<KotaiWord>(h << 8 | lowBytes[i]));
        }
    }
};

} // namespace

bool KotaiWordMatches(KotaiWord word, const StatConstants& c, const ObservedParameters& o) {
    const KotaiValues v = UnpackKotaiWord(word);
    const std::uint16_t hp = CalcHPKotai(v.AT, v.DF, v.AG, v.SP);
    const std::uint16_t L = c.level;
    return ParameterIs(c.HP, hp, L, o.HP) && ParameterIs(c.AT, v.AT, L, o.AT) &&
           ParameterIs(c.DF, v.DF, L, o.DF) && ParameterIs(c.SA, v.SP, L, o.SA) &&
           ParameterIs(c.SD, v.SP, L, o.SD) && ParameterIs(c.AG, v.AG, L, o.AG);
}

std::vector<KotaiWord> ParameterCheck(const SpeciesRecord& species, std::uint16_t level,
                                      const ObservedParameters& observed, bool shinyOnly,
                                      SearchProgress& progress) {
    const StatConstants constants = PrepareStatConstants(species, level, KisoLevels{});
    const MatchTables tables(constants, observed);
    std::vector<KotaiWord> found;

    if (shinyOnly) {
        progress.SetMaximum(static_cast<int>(ShinyKotaiWords.size()) - 1);
        for (std::size_t i = 0; i < ShinyKotaiWords.size(); ++i) {
            const KotaiWord w = ShinyKotaiWords[i];
            if (tables.matches(w)) {
                found.push_back(w);
                progress.WordFound(w);
            }
            progress.ProgressAt(static_cast<int>(i));
        }
        return found;
    }

    progress.SetMaximum(0xFFFF);
    // A progress point p follows the test of word p, so every point below a
    // match comes before it and a point equal to it right after it.
    int nextPoint = 0;
    auto reportPointsBelow = [&](int limit) {
        for (; nextPoint < limit; nextPoint += ProgressInterval)
            progress.ProgressAt(nextPoint);
    };
    if (progress.wantsEachWord()) {
        found.reserve(tables.countAll());
        tables.forEachMatch([&](KotaiWord w) {
            reportPointsBelow(w);
            found.push_back(w);
            progress.WordFound(w);
        });
    } else {
        tables.appendMatches(found);
    }
    reportPointsBelow(0x10000);
    return found;
}

std::vector<KotaiWord> ProgramCheck(const SpeciesRecord& species, const std::vector<Observation>& entries,
                                    SearchProgress& progress) {
    progress.SetMaximum(static_cast<int>(entries.size()));
    std::vector<KotaiWord> candidates;
    bool allWords = true; // before the first pass every word is a candidate
    int pass = 0;
    for (const Observation& entry : entries) {
        progress.PassStarted();
        const MatchTables tables(
            PrepareStatConstants(species, entry.level, DopingKisoLevels(entry.doping, entry.gained)),
            entry.observed);
        std::vector<KotaiWord> survivors;
        const bool eachWord = progress.wantsEachWord();
        if (allWords) {
            tables.appendMatches(survivors);
            if (eachWord)
                for (KotaiWord w : survivors)
                    progress.WordFound(w);
            allWords = false;
        } else {
            for (KotaiWord w : candidates)
                if (tables.matches(w)) {
                    survivors.push_back(w);
                    if (eachWord)
                        progress.WordFound(w);
                }
        }
        candidates = std::move(survivors);
        progress.ProgressAt(++pass);
    }
    if (allWords) {
        candidates.resize(0x10000);
        for (std::size_t w = 0; w < candidates.size(); ++w)
            candidates[w] = static_cast<KotaiWord>(w);
    }
    return candidates;
}

} // namespace korvale
