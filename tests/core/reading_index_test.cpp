// A look that parts every word, as the plan tells it from the classes alone,
// against the words themselves: then and only then do no two of the 65536
// words share a reading index.

#include "core/search/reading_index.h"

#include "test_species.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace korvale;

namespace {

bool NoTwoWordsShareAnIndex(const ReadingIndex& index) {
    std::vector<bool> seen(index.size);
    for (unsigned w = 0; w < 65536; ++w) {
        const std::uint32_t i = index(static_cast<KotaiWord>(w));
        if (seen[i])
            return false;
        seen[i] = true;
    }
    return true;
}

// Classes are numbered in the order of the values: a value shows apart when
// each of its 16 values is a class of its own.
bool FourValuesApart(const ReadingIndex& index) {
    for (std::size_t i = 1; i < index.partition.size(); ++i)
        for (std::uint32_t v = 0; v < 16; ++v)
            if (index.partition[i][v] != v)
                return false;
    return true;
}

// Each level alone, and every level so far read together (the classes that
// every one of them shares), as the every-level plan reads them. Where the
// four values leave words joined, the ＨＰ value may still part them.
TEST(ReadingIndex, EveryWordApartExactlyWhenNoTwoWordsShareAnIndex) {
    const SpeciesRecord species[] = {Distinct, AllTwenty,
                                     // the shipped No. 14 and No. 168
                                     Species(68, 100, 75, 69, 69, 59), Species(75, 82, 58, 70, 76, 70),
                                     Species(65535, 40000, 65535, 3000, 65535, 12345)};
    const KisoLevels kisos[] = {{}, {0, 12, 40, 22, 63}};
    int apart = 0, apartByHp = 0, joinedOnce = 0;
    for (const SpeciesRecord& s : species)
        for (const KisoLevels& kiso : kisos) {
            std::array<ValueClasses, 5> joint{};
            for (ValueClasses& c : joint)
                c.count = 1;
            for (std::uint16_t level = 1; level <= 100; ++level) {
                const std::array<ValueClasses, 5> classes = ReadingIndex::ShownClasses(s, level, kiso);
                for (std::size_t i = 0; i < joint.size(); ++i)
                    joint[i] = ValueClasses::Of(
                        [&](std::uint16_t v) { return joint[i].of[v] << 8 | classes[i].of[v]; });
                for (const ReadingIndex& index : {ReadingIndex(classes, ReadingIndex::Order::WordOrder),
                                                  ReadingIndex(joint, ReadingIndex::Order::WordOrder)}) {
                    const bool noneShared = NoTwoWordsShareAnIndex(index);
                    ASSERT_EQ(index.eachWordApart, noneShared) << s.HP << " " << level;
                    apart += noneShared;
                    joinedOnce += !noneShared;
                    apartByHp += noneShared && !FourValuesApart(index);
                }
            }
        }
    // The table holds both answers, and levels that only the ＨＰ value parts.
    EXPECT_GT(apart, 0);
    EXPECT_GT(joinedOnce, 0);
    EXPECT_GT(apartByHp, 0);
}

} // namespace
