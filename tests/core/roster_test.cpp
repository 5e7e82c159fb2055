/*
 * Drives a Roster through the commands a user can give and checks the creatures it holds, the row
 * lists that show the open creature, and the changes it hands to the store. Each test builds a
 * Fixture, which supplies the clock, the ids, the species table and the callbacks. An edit changes
 * the open creature and is passed to the keep callback; if that returns a reason, the edit is
 * undone and the user is told. Stored records come in the other way, through loadStored, and
 * replace what the roster shows.
 */
#include "core/pages/observation_fields.h"
#include "core/roster/roster.h"
#include "core/text/sjis_codec.h"
#include "test_species.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace korvale;

namespace {

// A roster with a clock that ticks a millisecond a change and ids a, b, c, …;
// every change the store is asked to keep is recorded, and refused while
// `refuse` holds a reason.
struct Fixture {
    // The clock adds before it returns, so the first stamp is 1001 and no two are equal. Sorting
    // creatures by their last change needs that.
    std::int64_t time = 1000;
    int ids = 0;
    std::vector<RosterChange> kept;
    // Empty means that the store accepts. The keep callback returns this text as it is, so setting
    // it in the middle of a test makes the changes after that point fail.
    std::string refuse;
    std::vector<std::string> told;
    int changes = 0;
    SpeciesTable table;
    // These lambdas hold this, as do the callbacks set in the constructor, so a Fixture must stay
    // where it was made: a copy's roster would go on using the first one's clock and ids. The
    // members they use, and the table, are declared before roster, so they outlive it.
    Roster roster{[this] { return ++time; }, [this] { return std::string(1, static_cast<char>('a' + ids++)); }};

    Fixture() {
        table.records = {NamedSpecies(12, "データ", 53, 35, 45, 69, 78, 72),
                         NamedSpecies(10, "セギョルン", 42, 61, 68, 44, 30, 40)};
        roster.setSpeciesTable(&table);
        roster.setKeep([this](const RosterChange& c) {
            if (refuse.empty())
                kept.push_back(c);
            return refuse;
        });
        roster.setTell([this](const std::string& message) { told.push_back(message); });
        roster.setChanged([this] { ++changes; });
    }
    std::string data012() const { return std::string(table.records[0].name()); }
    std::string seguron() const { return std::string(table.records[1].name()); }
};

std::string Row(std::initializer_list<const char*> numbers) {
    ObservationTexts texts;
    std::size_t i = 0;
    for (const char* n : numbers)
        texts[i++] = n;
    return ObservationRowFromFields(texts).row;
}

// 012 データ caught at Lv 12 and seen at Lv 13: four words are left (B5C7, B5E7, B7C7, B7E7).
const std::string Lv12 = Row({"12", "37", "16", "17", "25", "23", "24", "0", "0", "0", "0", "0"});
// Attack still reads 16, as at Lv 12. The four words left differ only in defence, 5 or 7, and
// speed, 12 or 14, which makes 2 × 2. Both steps keep the lowest bit, so the ＨＰ value is the same
// in all four.
const std::string Lv13 = Row({"13", "40", "16", "18", "27", "25", "26", "0", "0", "0", "0", "0"});

} // namespace

TEST(Roster, TheFirstRowMakesAndKeepsACreatureOfTheSelectedSpecies) {
    Fixture f;
    std::vector<RowListChange> seen;
    f.roster.observations().setListener([&](const RowListChange& c) { seen.push_back(c); });
    EXPECT_EQ(f.roster.openCreature(), nullptr);
    f.roster.addObservation(Lv12, f.data012());
    const Creature* c = f.roster.openCreature();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->species, f.data012());
    EXPECT_EQ(c->name, "データ 1");
    EXPECT_EQ(c->observations, std::vector<std::string>{Lv12});
    // Making the creature, giving it its row and opening it reach the store as one change, so a
    // refusal can take them back together.
    ASSERT_EQ(f.kept.size(), 1u);
    EXPECT_EQ(f.kept[0].put.size(), 1u);
    EXPECT_EQ(f.kept[0].open, std::optional<std::string>(c->id));
    EXPECT_TRUE(f.roster.observations().computeEnabled());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().kind, RowListChange::Kind::Inserted);

    // The next row goes to the same creature; its outlook follows its rows.
    f.roster.addObservation(Lv13, f.seguron());
    // The pointer is fetched again, so the test does not count on the old one surviving a change.
    c = f.roster.openCreature();
    EXPECT_EQ(c->species, f.data012()) << "a row never moves the creature to another species";
    EXPECT_EQ(c->observations.size(), 2u);
    EXPECT_TRUE(c->outlook.checked);
    EXPECT_EQ(c->outlook.candidates, 4u);
    EXPECT_FALSE(f.kept.back().open) << "the open creature did not change";

    // Deleting needs a selected row, and leaves none selected.
    f.roster.deleteSelectedObservation();
    EXPECT_EQ(f.roster.openCreature()->observations.size(), 2u);
    f.roster.observations().select(0);
    f.roster.deleteSelectedObservation();
    EXPECT_EQ(f.roster.openCreature()->observations, std::vector<std::string>{Lv13});
    EXPECT_EQ(f.roster.observations().selected(), -1);
    f.roster.clearObservations();
    EXPECT_FALSE(f.roster.observations().computeEnabled());
    EXPECT_TRUE(f.roster.openCreature()->observations.empty());
    // A change carries the creature as it now stands, not the rows taken away, so a cleared list
    // arrives as a creature with no observations.
    EXPECT_EQ(f.kept.back().put[0].observations.size(), 0u);
}

TEST(Roster, AChangeTheStoreRefusesIsTakenBack) {
    Fixture f;
    f.roster.addObservation(Lv12, f.data012());
    // This has to be a copy: a pointer would compare the creature with itself after the refused
    // change.
    const Creature before = *f.roster.openCreature();
    f.refuse = "ディスクがいっぱいです";
    f.roster.addObservation(Lv13, f.data012());
    EXPECT_EQ(*f.roster.openCreature(), before);
    // The row list must go back along with the creature, or it would show a row that was never
    // stored.
    EXPECT_EQ(f.roster.observations().rows(), before.observations);
    ASSERT_EQ(f.told.size(), 1u);
    EXPECT_EQ(f.told[0], StoreWriteFailedMessage("ディスクがいっぱいです"));

    // A creature made by the refused change is not left behind either.
    Fixture g;
    g.refuse = "書きこみが許されていません";
    g.roster.addObservation(Lv12, g.data012());
    EXPECT_TRUE(g.roster.creatures().empty());
    EXPECT_EQ(g.roster.openCreature(), nullptr);
    EXPECT_EQ(g.roster.observations().count(), 0);
}

TEST(Roster, TheRosterWindowsCommands) {
    Fixture f;
    f.roster.addObservation(Lv12, f.data012());
    const std::string first = f.roster.openId();
    f.roster.rename(first, "ぴょん");
    f.roster.setMemo(first, "Lv 13 で見る");
    f.roster.duplicate(first);
    ASSERT_EQ(f.roster.creatures().size(), 2u);
    EXPECT_EQ(f.roster.creatures()[1].name, "ぴょん（コピー）");
    EXPECT_EQ(f.roster.creatures()[1].observations, f.roster.creatures()[0].observations);
    EXPECT_NE(f.roster.creatures()[1].id, first);

    // Rows last changed first; the open one marked; one word left shows it.
    f.roster.newFromObservation(Lv12, f.data012());
    // The new creature can be called データ 1 because the first one has been renamed. From here on it
    // is the open one, so the next two rows go to it and not to the copy.
    f.roster.addObservation(Lv13, f.data012());
    f.roster.addObservation(Row({"50", "113", "58", "83", "118", "119", "110", "0", "0", "0", "0", "0"}),
                            f.data012());
    const std::vector<RosterRow> rows = f.roster.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].open);
    EXPECT_EQ(rows[0].cells[0], "データ 1");
    EXPECT_EQ(rows[0].cells[1], "012 データ");
    EXPECT_EQ(rows[0].cells[2], "Lv 50");
    EXPECT_EQ(rows[1].cells[0], "ぴょん（コピー）");
    // The copy has only its Lv 12 row, and 40 words fit that one. With the Lv 13 row added, four
    // would be left.
    EXPECT_EQ(rows[1].cells[3], "40 個");
    EXPECT_EQ(rows[1].cells[4], "Lv 13");

    // Removed, then put back as it was, open again.
    const std::string open = f.roster.openId();
    f.roster.remove(open);
    EXPECT_EQ(f.roster.openCreature(), nullptr);
    EXPECT_EQ(f.roster.observations().count(), 0);
    EXPECT_EQ(f.kept.back().removed, std::vector<std::string>{open});
    ASSERT_TRUE(f.roster.canUndoRemove());
    f.roster.undoRemove();
    EXPECT_EQ(f.roster.openId(), open);
    EXPECT_EQ(f.roster.observations().count(), 3);
    EXPECT_FALSE(f.roster.canUndoRemove());

    f.roster.open(first);
    EXPECT_EQ(f.roster.observations().rows(), std::vector<std::string>{Lv12});
    EXPECT_EQ(f.kept.back().open, std::optional<std::string>(first));
}

TEST(Roster, AnotherSpeciesSelectedNeverMovesTheRows) {
    Fixture f;
    f.roster.addObservation(Lv12, f.data012());
    const CheckSpecies same = f.roster.speciesForCheck(&f.table.records[0]);
    EXPECT_EQ(same.species, &f.table.records[0]);
    EXPECT_EQ(same.message, "");
    const CheckSpecies other = f.roster.speciesForCheck(&f.table.records[1]);
    // The creature's own species wins over the selected one, because its rows were read from it.
    // The message is how the user learns of the switch.
    EXPECT_EQ(other.species, &f.table.records[0]);
    EXPECT_EQ(other.message, "プログラム一覧は「データ 1」（012 データ）の観察です。選んでいる 010 セギョルン ではなく、"
                             "012 データ としてチェックします");
    // Another species file without it: nothing to check against, said so.
    SpeciesTable other_file;
    // Number 12 exists here, but under another name. That is not enough for a match, so the check
    // gets no species instead of a wrong one.
    other_file.records = {NamedSpecies(12, "ベツモノ", 1, 1, 1, 1, 1, 1)};
    f.roster.setSpeciesTable(&other_file);
    const CheckSpecies missing = f.roster.speciesForCheck(&other_file.records[0]);
    EXPECT_EQ(missing.species, nullptr);
    EXPECT_EQ(missing.message, "「データ 1」の種類 012 データ は、読みこんでいるケルナドデータにありません");

    // A creature of no species yet takes the one selected at its first check.
    Fixture g;
    g.roster.addDefeat(g.data012());
    // The added defeat names a species that was beaten, which says nothing about the creature's
    // own species, so that stays empty.
    EXPECT_EQ(g.roster.openCreature()->species, "");
    EXPECT_EQ(g.roster.speciesForCheck(&g.table.records[1]).species, &g.table.records[1]);
    EXPECT_EQ(g.roster.openCreature()->species, g.seguron());
}

TEST(Roster, AnotherWindowsChangesAreShownAndSaidWhenTheyTouchTheOpenCreature) {
    Fixture f;
    f.roster.addObservation(Lv12, f.data012());
    Creature elsewhere = *f.roster.openCreature();
    elsewhere.observations.push_back(Lv13);
    elsewhere.changed += 10;
    Creature other = elsewhere;
    other.id = "z";
    other.name = "べつの";
    f.roster.loadStored({{elsewhere.id, CreatureRecordText(elsewhere)}, {other.id, CreatureRecordText(other)}},
                        "", true);
    EXPECT_EQ(f.roster.creatures().size(), 2u);
    EXPECT_EQ(f.roster.observations().rows(), elsewhere.observations);
    // Two records differ from what the roster held, yet there is one message: z is new, but it is
    // not the open creature.
    ASSERT_EQ(f.told.size(), 1u);
    EXPECT_EQ(f.told[0], "「データ 1」は、ほかのウィンドウで変更されました。変更されたあとの内容を表示しています");

    // The list is taken as everything the store now holds, so a creature missing from it counts as
    // removed. The roster then has none open and does not move on to z by itself.
    f.roster.loadStored({{other.id, CreatureRecordText(other)}}, "", true);
    EXPECT_EQ(f.roster.openCreature(), nullptr);
    EXPECT_EQ(f.roster.observations().count(), 0);
    EXPECT_EQ(f.told.back(), "「データ 1」は、ほかのウィンドウで消されました");

    // At start-up the stored open creature opens, and an unreadable record is named.
    Fixture g;
    // The record q cannot be read, but z still loads and opens. The problem comes back in the
    // returned list and is not told to the user from here.
    const std::vector<std::string> unreadable =
        g.roster.loadStored({{other.id, CreatureRecordText(other)}, {"q", "ごみ"}}, other.id, false);
    EXPECT_EQ(g.roster.openId(), other.id);
    EXPECT_EQ(g.roster.observations().rows(), other.observations);
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_EQ(unreadable[0].rfind("記録 q: ", 0), 0u) << unreadable[0];
    EXPECT_TRUE(g.told.empty());
}

TEST(Roster, AListFileReadIntoTheOpenCreature) {
    Fixture f;
    f.roster.addObservation(Lv12, f.data012());
    ListLoadOutcome replaced;
    replaced.changed = true;
    // This flag makes the list count as saved straight after loading. The defeats below leave it
    // unset, so they count as changed until listSaved is called.
    replaced.sameAsFile = true;
    replaced.rows = {Lv13};
    replaced.selectSpecies = f.seguron();
    f.roster.loadList(ListKind::Observation, replaced, f.data012());
    EXPECT_EQ(f.roster.openCreature()->species, f.seguron()) << "the file names the species of its rows";
    EXPECT_EQ(f.roster.observations().rows(), std::vector<std::string>{Lv13});
    EXPECT_FALSE(f.roster.observations().changedSinceSaved());

    ListLoadOutcome defeats;
    defeats.changed = true;
    defeats.rows = {f.data012(), f.data012()};
    f.roster.loadList(ListKind::Defeat, defeats, f.data012());
    EXPECT_EQ(f.roster.openCreature()->defeats.size(), 2u);
    EXPECT_EQ(f.roster.openCreature()->species, f.seguron());
    EXPECT_TRUE(f.roster.defeats().changedSinceSaved());
    f.roster.listSaved(ListKind::Defeat);
    EXPECT_FALSE(f.roster.defeats().changedSinceSaved());
}

TEST(Roster, AnImportMergesByIdAndShowsTheOpenCreaturesNewRows) {
    Fixture f;
    f.roster.addObservation(Lv12, f.data012());
    Creature later = *f.roster.openCreature();
    later.observations.push_back(Lv13);
    later.changed += 100;
    Creature fresh = later;
    fresh.id = "new";
    // Three creatures go in and two count. The first is newer than the one held under the same id,
    // the second has an unknown id, and the third is the version already held, so it must not undo
    // the first. It is copied into the argument before the import starts.
    const ImportCount count = f.roster.importCreatures({later, fresh, *f.roster.openCreature()});
    EXPECT_EQ(count.added, 1);
    EXPECT_EQ(count.updated, 1);
    EXPECT_EQ(f.roster.creatures().size(), 2u);
    EXPECT_EQ(f.roster.observations().rows().size(), 2u);
    // Both creatures go to the store in a single change.
    EXPECT_EQ(f.kept.back().put.size(), 2u);
}
