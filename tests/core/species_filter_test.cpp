#include "core/catalogue/species_filter.h"

#include "test_species.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvale;

namespace {

struct Case {
    const char* name;
    const char* query;
    bool answers;
};

// A number is a number from its start, typed with or without its zeros; a
// name is found anywhere in it, typed in either kana and either width.
const Case Cases[] = {
    {"012 データ", "", true},          {"012 データ", "  ", true},
    {"012 データ", "012", true},       {"012 データ", "12", true},
    {"012 データ", "１２", true},      {"012 データ", "No.12", true},
    {"012 データ", "no 012", true},    {"012 データ", "0", true},
    {"012 データ", "1", true}, // 1, 10-19, 100-199: 12 among them
    {"012 データ", "2", false},        {"012 データ", "0012", false},
    {"120 データ", "12", true},        {"112 データ", "12", false},
    {"012 データ", "でーた", true},    {"012 データ", "ータ", true},
    {"012 データ", " データ　", true}, {"012 データ", "デタ", false},
    {"012 データ", "2 デ", true},      {"045 ABC", "abc", true},
    {"045 ABC", "ＡＢ", true},         {"045 ABC", "No", false},
    {"045 ABC", "45a", false},
};

} // namespace

TEST(SpeciesFilter, NumbersFromTheirStartAndNamesAnywhere) {
    for (const Case& c : Cases)
        EXPECT_EQ(SpeciesAnswers(c.name, c.query), c.answers) << c.name << " / " << c.query;
}

TEST(SpeciesFilter, TheTablesRowsInTheirOrder) {
    SpeciesTable table;
    table.records = {NamedSpecies(120, "ベモ", 1, 1, 1, 1, 1, 1),
                     NamedSpecies(12, "データ", 1, 1, 1, 1, 1, 1),
                     NamedSpecies(3, "コッメッゼ", 1, 1, 1, 1, 1, 1)};
    EXPECT_EQ(SpeciesRowsAnswering(table, "12"), (std::vector<int>{0, 1}));
    EXPECT_EQ(SpeciesRowsAnswering(table, "っ"), (std::vector<int>{2}));
    EXPECT_EQ(SpeciesRowsAnswering(table, "ゾ"), (std::vector<int>{}));
    EXPECT_EQ(SpeciesRowsAnswering(table, ""), (std::vector<int>{0, 1, 2}));
}
