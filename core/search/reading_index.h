#pragma once
// What one look at a level shows of a candidate, as a number: the candidates
// that read alike share it. Used by the plan of the next observation and by
// the levels that tell each individual value apart.

#include "core/rules/stat_rules.h"
#include "core/search/individual_search.h"

#include <array>
#include <cstdint>

namespace korvale {

// The parameter is kept in 16 bits, as the formulas of the rules keep it.
inline std::uint16_t ShownParameter(std::uint64_t constant, std::uint16_t kotai, std::uint16_t level) {
    return static_cast<std::uint16_t>((constant + 2 * std::uint64_t{kotai} * level) / 100);
}

// For one individual value, which of its 16 values a look tells apart: each
// value's class (values that show the same are in one class) and the number
// of classes. とくしゅ shows through two parameters, compared together.
struct ValueClasses {
    std::array<std::uint32_t, 16> of{};
    std::uint32_t count = 0;

    template <typename ShownBy> static ValueClasses Of(ShownBy shownBy) {
        ValueClasses c;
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
    std::array<std::array<std::uint32_t, 256>, 4> lowWithHp{};
    std::uint32_t size = 0;
    // In word order, the readings of one high byte h lie in [high[h], high[h] + lowSpan).
    std::uint32_t lowSpan = 0;
    bool eachWordApart = false; // no two words read alike

    // Which values each of the five shows apart; two levels that part the
    // values alike group the candidates alike.
    std::array<std::array<std::uint32_t, 16>, 5> partition{};

    // The classes of the five values at `level`, in the order of `partition`.
    static std::array<ValueClasses, 5> ShownClasses(const SpeciesRecord& s, std::uint16_t level,
                                                    const KisoLevels& kiso) {
        const StatConstants c = PrepareStatConstants(s, level, kiso);
        return {ValueClasses::Of([&](std::uint16_t v) { return ShownParameter(c.HP, v, level); }),
                ValueClasses::Of([&](std::uint16_t v) { return ShownParameter(c.AT, v, level); }),
                ValueClasses::Of([&](std::uint16_t v) { return ShownParameter(c.DF, v, level); }),
                ValueClasses::Of([&](std::uint16_t v) { return ShownParameter(c.AG, v, level); }),
                ValueClasses::Of([&](std::uint16_t v) {
                    return std::uint32_t{ShownParameter(c.SA, v, level)} << 16 |
                           ShownParameter(c.SD, v, level);
                })};
    }

    ReadingIndex(const SpeciesRecord& s, std::uint16_t level, const KisoLevels& kiso, Order order)
        : ReadingIndex(ShownClasses(s, level, kiso), order) {}

    // Any classes of the five values, numbered as ValueClasses numbers them:
    // the readings of several levels together, for example.
    ReadingIndex(const std::array<ValueClasses, 5>& classes, Order order) {
        const ValueClasses &hpC = classes[0], &at = classes[1], &df = classes[2], &ag = classes[3],
                           &sp = classes[4];
        eachWordApart = !WordsCanMeet(classes);
        partition = {hpC.of, at.of, df.of, ag.of, sp.of};
        std::uint32_t spanHp = 1, spanSp = 0, spanAg = 0, spanDf = 0, spanAt = 0;
        if (order == Order::WordOrder) {
            spanSp = hpC.count;
            spanAg = spanSp * sp.count;
            spanDf = spanAg * ag.count;
            spanAt = spanDf * df.count;
            size = spanAt * at.count;
            lowSpan = spanDf;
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
        // The high byte adds two bits of the ＨＰ value: the low byte's part
        // for each of their four settings.
        for (unsigned bits = 0; bits < 4; ++bits)
            for (unsigned byte = 0; byte < 256; ++byte)
                lowWithHp[bits][byte] = low[byte] + hp[bits << 2 | lowHpBits[byte]];
    }

    // Whether two different words can read alike. Each of the four values
    // must keep its class, and the ＨＰ value, made of their low bits, too: a
    // value whose class holds two values of one low bit lets two words meet;
    // otherwise words that differ only where a class mixes low bits meet when
    // the ＨＰ values those bits make share a class.
    static bool WordsCanMeet(const std::array<ValueClasses, 5>& classes) {
        // Per value (こうげき, ぼうぎょ, すばやさ, とくしゅ, as their bits
        // in the ＨＰ value from the top), bit p << 1 | q when two different
        // values with low bits p and q share a class.
        std::array<unsigned, 4> pairs{};
        for (std::size_t s = 0; s < pairs.size(); ++s)
            for (unsigned v = 0; v < 16; ++v)
                for (unsigned u = v + 1; u < 16; ++u)
                    if (classes[s + 1].of[v] == classes[s + 1].of[u])
                        pairs[s] |= 1u << ((v & 1) << 1 | (u & 1)) | 1u << ((u & 1) << 1 | (v & 1));
        for (unsigned p = 0; p < 16; ++p)
            for (unsigned q = 0; q < 16; ++q) {
                if (classes[0].of[p] != classes[0].of[q])
                    continue;
                bool possible = true, differs = p != q;
                for (std::size_t s = 0; s < pairs.size(); ++s) {
                    const unsigned a = p >> (3 - s) & 1, b = q >> (3 - s) & 1;
                    const bool apart = pairs[s] >> (a << 1 | b) & 1;
                    possible = possible && (a == b || apart);
                    differs = differs || apart;
                }
                if (possible && differs)
                    return true;
            }
        return false;
    }

    std::uint32_t operator()(KotaiWord w) const {
        const unsigned h = w >> 8, l = w & 255;
        return high[h] + lowWithHp[highHpBits[h] >> 2][l];
    }
};

} // namespace korvale
