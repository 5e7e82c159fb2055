#include "core/catalogue/species_sort.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace korvale {
namespace {

SpeciesRecord Species(int oldNo, int newNo, int hp, int at, int df, int ag, int sa, int sd, int sum,
                      const std::string& name) {
    SpeciesRecord r;
    r.OldNo = static_cast<std::uint8_t>(oldNo);
    r.NewNo = static_cast<std::uint8_t>(newNo);
    r.HP = static_cast<std::uint16_t>(hp);
    r.AT = static_cast<std::uint16_t>(at);
    r.DF = static_cast<std::uint16_t>(df);
    r.AG = static_cast<std::uint16_t>(ag);
    r.SA = static_cast<std::uint16_t>(sa);
    r.SD = static_cast<std::uint16_t>(sd);
    r.SUM = static_cast<std::uint16_t>(sum);
    char display[32];
    std::snprintf(display, sizeof display, "%03u %s", static_cast<unsigned>(r.OldNo), name.c_str());
    r.setName(display);
    return r;
}

bool SameRecord(const SpeciesRecord& a, const SpeciesRecord& b) {
    return a.OldNo == b.OldNo && a.NewNo == b.NewNo && a.HP == b.HP && a.AT == b.AT && a.DF == b.DF &&
           a.AG == b.AG && a.SA == b.SA && a.SD == b.SD && a.SUM == b.SUM && a.NameBuffer == b.NameBuffer;
}

// Every column differs in order, and each order meets a tie or a name trap:
// HP 80 for OldNo 3 (first) and 1; SUM 300 three times; "ABC" on a larger
// OldNo than "ABD"; "ABC" before "ABCD"; a katakana name (first byte 0x83)
// against "ZZ" (0x5A).
SpeciesTable SmallTable() {
    SpeciesTable t;
    t.records = {
        Species(3, 5, 80, 10, 30, 40, 20, 50, 300, "ABC"),
        Species(1, 4, 80, 30, 10, 20, 50, 40, 200, "ABD"),
        Species(5, 1, 90, 20, 50, 50, 40, 10, 300, "ABCD"),
        Species(2, 3, 10, 50, 40, 10, 30, 20, 100, "\x83\x41"), // ア
        Species(4, 2, 40, 40, 20, 30, 10, 30, 300, "ZZ"),
    };
    t.MaximaRecord = Species(0, 0, 90, 50, 50, 50, 50, 50, 300, "");
    t.MaximaRecord.NameBuffer.fill('\0');
    return t;
}

std::vector<int> OldNumbers(const SpeciesTable& t) {
    std::vector<int> out;
    for (const SpeciesRecord& r : t.records)
        out.push_back(r.OldNo);
    return out;
}

TEST(SpeciesSort, EveryOrderSortsByItsKeyAndTieBreak) {
    struct Case {
        SortOrder order;
        std::vector<int> oldNumbers;
    };
    const Case cases[] = {
        {SortOrder::OldNumber, {1, 2, 3, 4, 5}}, // OldNo
        {SortOrder::NewNumber, {5, 4, 2, 1, 3}}, // NewNo
        {SortOrder::Name, {3, 5, 1, 4, 2}},      // ABC, ABCD, ABD, ZZ, ア
        {SortOrder::HP, {5, 1, 3, 4, 2}},        // HP: 90, then 80 with OldNo 1 before 3
        {SortOrder::AT, {2, 4, 1, 5, 3}},        // AT
        {SortOrder::DF, {5, 2, 3, 4, 1}},        // DF
        {SortOrder::SA, {1, 5, 2, 3, 4}},        // とくこう: SA
        {SortOrder::SD, {3, 1, 4, 2, 5}},        // とくぼう: SD
        {SortOrder::AG, {5, 3, 4, 1, 2}},        // すばやさ: AG
        {SortOrder::Total, {3, 4, 5, 1, 2}},     // SUM: 300 three times by OldNo
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        const SpeciesTable original = SmallTable();
        SpeciesTable t = original;
        SortSpeciesTable(t, c.order);
        EXPECT_EQ(OldNumbers(t), c.oldNumbers);
        // Whole records move, and the maxima stay.
        for (const SpeciesRecord& r : t.records) {
            bool found = false;
            for (const SpeciesRecord& o : original.records)
                found = found || SameRecord(r, o);
            EXPECT_TRUE(found) << "record " << int(r.OldNo) << " changed";
        }
        EXPECT_TRUE(SameRecord(t.MaximaRecord, original.MaximaRecord));
    }
}

TEST(SpeciesSort, StatAndNameKeysCompareUnsigned) {
    SpeciesTable t;
    t.records = {
        Species(1, 1, 100, 0, 0, 0, 0, 0, 0, "\x83\x41"),
        Species(2, 2, 40000, 0, 0, 0, 0, 0, 0, "A"),
    };
    SortSpeciesTable(t, SortOrder::HP);
    EXPECT_EQ(OldNumbers(t), (std::vector<int>{2, 1}));
    SortSpeciesTable(t, SortOrder::Name);
    EXPECT_EQ(OldNumbers(t), (std::vector<int>{2, 1}));
}

TEST(SpeciesSort, EmptyTableStaysEmpty) {
    SpeciesTable t;
    t.MaximaRecord.HP = 7;
    for (int order = 0; order < SortOrderCount; ++order)
        SortSpeciesTable(t, static_cast<SortOrder>(order));
    EXPECT_EQ(t.SpeciesCount(), 0);
    EXPECT_EQ(t.MaximaRecord.HP, 7);
}

TEST(SpeciesSort, GapsFollowTheRecordCount) {
    struct Case {
        int count;
        std::vector<int> gaps;
    };
    const Case cases[] = {
        {0, {1}},
        {17, {1}},
        {18, {4, 1}},
        {100, {13, 4, 1}},
        {250, {40, 13, 4, 1}},
        {500, {121, 40, 13, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<SpeciesRecord> records(static_cast<std::size_t>(c.count));
        std::vector<int> gaps;
        ShellSortSpecies(records, SortOrder::OldNumber, [&](int gap) { gaps.push_back(gap); });
        EXPECT_EQ(gaps, c.gaps);
    }
}

// Records with equal OldNo, told apart by NewNo as a tag: A (1) and B (2) with
// OldNo 1 at rows 0 and 1, X (9) with OldNo 0 at row `low`, all others OldNo 2.
// A first gap equal to `low` swaps X straight with A and carries A behind B;
// the gaps that follow keep equal records in their order. Only gap 1 would
// leave A before B, so the result shows whether the big gaps ran.
TEST(SpeciesSort, TiesEndWhereTheGapPassesPutThem) {
    struct Case {
        int count;
        int low;
        std::vector<int> firstTags;
    };
    const Case cases[] = {
        {17, 4, {9, 1, 2}},   // gap 1 only: straight insertion keeps A before B
        {18, 4, {9, 2, 1}},   // gaps 4, 1
        {250, 40, {9, 2, 1}}, // gaps 40, 13, 4, 1
        {250, 13, {9, 2, 1}}, // the gap 13 pass sees X at 13 as well
        {500, 121, {9, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " records, low key at " << c.low);
        std::vector<SpeciesRecord> records(static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i)
            records[static_cast<std::size_t>(i)] = Species(2, 100 + i, 0, 0, 0, 0, 0, 0, 0, "T");
        records[0] = Species(1, 1, 0, 0, 0, 0, 0, 0, 0, "A");
        records[1] = Species(1, 2, 0, 0, 0, 0, 0, 0, 0, "B");
        records[static_cast<std::size_t>(c.low)] = Species(0, 9, 0, 0, 0, 0, 0, 0, 0, "X");
        ShellSortSpecies(records, SortOrder::OldNumber);
        const std::vector<int> firstTags = {records[0].NewNo, records[1].NewNo, records[2].NewNo};
        EXPECT_EQ(firstTags, c.firstTags);
        for (int i = 3; i < c.count; ++i)
            ASSERT_EQ(records[static_cast<std::size_t>(i)].OldNo, 2);
    }
}

} // namespace
} // namespace korvale
