// The page models that both faces show: the lists' files and questions,
// which observation explains a program check, the row texts, the planner's
// totals and the help topic's layout.

#include "core/help/help_layout.h"
#include "core/pages/check_conditions.h"
#include "core/pages/list_files.h"
#include "core/pages/observation_fields.h"
#include "core/pages/planner_page.h"
#include "core/planner/defeat_list_file.h"
#include "core/search/gained_kiso_path.h"
#include "core/search/individual_search.h"
#include "core/search/observation_file.h"
#include "core/text/sjis_codec.h"
#include "test_species.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace korvale;

namespace {

using Rows = std::vector<std::string>;

// Species names, and list rows that hold one, are kept in CP932, while messages are compared with
// the UTF-8 literals as they stand. So an expected name must go through here first, and an
// expected message must not.
std::string Sjis(const char* utf8) {
    return Cp932FromUtf8(utf8);
}

// No. 025 stands at index 0 and No. 012 at index 1, so an index says nothing about a species
// number. The tests keep pointers into records, such as &table.records[1], and these hold only
// while the table lives and its vector is not resized.
SpeciesTable TwoSpecies() {
    SpeciesTable table;
    table.records = {NamedSpecies(25, "ニジュウゴ", 50, 60, 70, 80, 90, 100),
                     NamedSpecies(12, "データ", 1, 2, 3, 4, 5, 6)};
    return table;
}

// Twelve numbers: level 5, then ＨＰ 22, attack 11, defence 10, special attack 12, special defence
// 11, speed 11, and five doping counts of 0. The tests compare this text with what comes back from
// a file, so its spacing matters as much as its numbers.
const std::string Row = "  5  22  11  10  12  11  11  0  0  0  0  0";

} // namespace

TEST(ObservationListFile, SavesTheSpeciesLineAndAsksBeforeRowsAreReplaced) {
    const SpeciesTable table = TwoSpecies();
    const SpeciesRecord& selected = table.records[1];
    const ListSave saved = SaveListFile(ListKind::Observation, {Row}, table, &selected);
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(saved.bytes, Sjis("012 データ\r\n") + Row + "\r\n");

    // Into an empty list: no question, the file's species selected.
    const ListFileResult read = ReadObservationFile(saved.bytes, table);
    const ListLoad intoEmpty = LoadListFile(ListKind::Observation, "PROGRAM.TXT", read, 0, "");
    ASSERT_TRUE(intoEmpty.ok);
    EXPECT_FALSE(intoEmpty.ask);
    const ListLoadOutcome adopted = ApplyListLoad(intoEmpty, ListLoadChoice::Replace, {});
    EXPECT_EQ(adopted.rows, Rows{Row});
    EXPECT_EQ(adopted.selectSpecies, Sjis("012 データ"));

    // Into a list of the same species: the question names the file's species; each answer does its part.
    const ListLoad same = LoadListFile(ListKind::Observation, "PROGRAM.TXT", read, 2, selected.name());
    ASSERT_TRUE(same.ask);
    EXPECT_EQ(same.choices, (std::vector<ListLoadChoice>{ListLoadChoice::Replace, ListLoadChoice::Append,
                                                         ListLoadChoice::Cancel}));
    EXPECT_EQ(same.message,
              "プログラム一覧には 2 行あります。\nPROGRAM.TXT の 1 行（012 データ）をどうしますか？");
    const Rows inList = {"a", "b"};
    EXPECT_EQ(ApplyListLoad(same, ListLoadChoice::Append, inList).rows, (Rows{"a", "b", Row}));
    EXPECT_EQ(ApplyListLoad(same, ListLoadChoice::Replace, inList).rows, Rows{Row});
    EXPECT_FALSE(ApplyListLoad(same, ListLoadChoice::Cancel, inList).changed);
}

// Rows entered for one species must not be checked against the species of
// an appended file; replacing them stays possible. The question offers only
// what it will do.
TEST(ObservationListFile, RefusesToAppendRowsOfAnotherSpecies) {
    const SpeciesTable table = TwoSpecies();
    const ListFileResult read = ReadObservationFile(
        SaveListFile(ListKind::Observation, {Row}, table, &table.records[1]).bytes, table);
    const ListLoad load =
        LoadListFile(ListKind::Observation, "PROGRAM.TXT", read, 1, table.records[0].name());
    ASSERT_TRUE(load.ask);
    EXPECT_EQ(load.choices, (std::vector<ListLoadChoice>{ListLoadChoice::Replace, ListLoadChoice::Cancel}));
    EXPECT_EQ(load.message,
              "プログラム一覧には 1 行あります。\nPROGRAM.TXT の 1 行（012 データ）をどうしますか？\n"
              "（025 ニジュウゴ の行の後ろに追加することはできません）");
    const ListLoadOutcome appended = ApplyListLoad(load, ListLoadChoice::Append, {Row});
    EXPECT_FALSE(appended.changed);
    EXPECT_EQ(appended.refused, "プログラム一覧の行は 025 ニジュウゴ のものです。012 データ "
                                "の行を後ろに追加することはできません（置き換えることはできます）");
    const ListLoadOutcome replaced = ApplyListLoad(load, ListLoadChoice::Replace, {Row});
    EXPECT_TRUE(replaced.changed);
    EXPECT_EQ(replaced.selectSpecies, Sjis("012 データ"));

    // A file without a species line appends to any list, as before.
    const ListLoad plain = LoadListFile(ListKind::Observation, "P.TXT", ReadObservationFile(Row, table), 1,
                                        table.records[0].name());
    EXPECT_TRUE(ApplyListLoad(plain, ListLoadChoice::Append, {Row}).changed);
}

TEST(ListFiles, RefusalsNameTheListAndTheFile) {
    const SpeciesTable table = TwoSpecies();
    // The first row is good and the second stops after two numbers. One bad row fails the whole
    // save: bytes stays empty, so there is no half list to write. The message counts rows from 1,
    // hence 2行目 for the row at index 1.
    const ListSave bad = SaveListFile(ListKind::Observation, {Row, "5 22"}, table, nullptr);
    EXPECT_FALSE(bad.ok);
    EXPECT_TRUE(bad.bytes.empty());
    // With a start of 0, rfind can match only at the very beginning. This fixes the opening words
    // and leaves the detailed reason after the colon free to change.
    EXPECT_EQ(bad.message.rfind("プログラム一覧の2行目はファイルに保存できません: ", 0), 0u) << bad.message;

    const ListLoad refused = LoadListFile(ListKind::Defeat, "KISOLIST.TXT",
                                          ReadDefeatListFile(Sjis("099 ナイ\r\n"), table), 3, "");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message.rfind("KISOLIST.TXTの1行目を読みこめません: ", 0), 0u) << refused.message;
    EXPECT_EQ(ListWriteFailedMessage(ListKind::Defeat, "/tmp/x"),
              "基礎ポイント計算リストの /tmp/x への書きこみに失敗しました");
}

TEST(ProgramCheckConditions, ExplainTheObservationAtTheHighestLevel) {
    const SpeciesRecord species = NamedSpecies(4, "ヨン", 50, 60, 70, 80, 90, 100);
    Observation high;
    high.level = 45;
    high.doping = {2, 0, 1, 0, 3};
    Observation low;
    low.level = 20;
    const std::optional<CheckConditions> c = ProgramCheckConditions(&species, {high, low});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->level, 45);
    EXPECT_EQ(c->doping, high.doping);
    EXPECT_FALSE(ProgramCheckConditions(&species, {}));
    EXPECT_FALSE(ProgramCheckConditions(nullptr, {high}));

    const std::string tip = ResultRowToolTip(0xC579, *c);
    EXPECT_EQ(tip.rfind("C579 の個体値: こうげき 12、ぼうぎょ 5、とくしゅ 9、すばやさ 7、ＨＰ 7\n004 ヨン Lv "
                        "45 のパラメータ: ",
                        0),
              0u)
        << tip;
    EXPECT_NE(tip.find("\nドーピング回数: ＨＰ 2、こうげき 0、ぼうぎょ 1、とくしゅ 0、すばやさ 3"),
              std::string::npos)
        << tip;
    EXPECT_EQ(ResultRowToolTip(0xC579, *ParameterCheckConditions(&species, "45")).find("ドーピング"),
              std::string::npos);
}

TEST(ProgramCheckConditions, TakeTheLargestDopingAndTheLatestRowsOwnGainedPoints) {
    const SpeciesRecord species = NamedSpecies(4, "ヨン", 50, 60, 70, 80, 90, 100);
    // Doses only add up: the later row at the same level does not take them back.
    const std::vector<Observation> rows =
        ObservationsOfRows({"12 37 16 17 30 28 24 0 0 0 10 0", "12 37 16 17 25 23 24 0 0 0 0 0"});
    const std::optional<CheckConditions> c = ProgramCheckConditions(&species, rows);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->doping, (DopingCounts{0, 0, 0, 10, 0}));
    EXPECT_FALSE(c->dopingOfLatest);
    EXPECT_EQ(c->kiso().SP, 40);
    // Two looks at one level: no level was gained by battle between them.
    EXPECT_EQ(c->caution, "");
    EXPECT_EQ(ParameterCheckConditions(&species, "12")->caution, "");

    Observation gained = rows[1];
    gained.level = 20;
    gained.gained = {0, 300, 0, 0, 7};
    const std::optional<CheckConditions> counted = ProgramCheckConditions(&species, {rows[0], gained});
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->caution, "");
    EXPECT_EQ(counted->kiso().AT, KisoLevel(300));
    EXPECT_EQ(counted->kisoWithDefeats({0, 100, 0, 0, 0}).AT, KisoLevel(400));
    EXPECT_NE(
        ResultRowToolTip(0xC579, *counted)
            .find("\n倒したケルナドの基礎ポイント: ＨＰ 0、こうげき 300、ぼうぎょ 0、とくしゅ 0、すばやさ 7"),
        std::string::npos);

    // A later row written without its gains (a slip): the row is explained as it reads.
    Observation later = rows[1];
    later.level = 30;
    const std::optional<CheckConditions> slipped = ProgramCheckConditions(&species, {gained, later});
    ASSERT_TRUE(slipped);
    EXPECT_EQ(slipped->gained, GainedKiso{});
    EXPECT_TRUE(slipped->anyGained);
    EXPECT_EQ(ResultRowToolTip(0xC579, *slipped).find("倒したケルナド"), std::string::npos);
}

// Gained totals along the creature's path: where defeats may be uncounted,
// and where a row at a higher level carries less than one below it.
TEST(GainedKisoPath, NamesUncountedStretchesAndSlips) {
    auto row = [](std::uint16_t level, GainedKiso g = {}) {
        Observation e;
        e.level = level;
        e.gained = g;
        return e;
    };
    const GainedKiso some{500, 0, 0, 0, 0}, more{600, 10, 0, 0, 0};
    const struct {
        const char* name;
        std::vector<Observation> rows;
        std::vector<UncountedStretch> stretches;
        std::vector<GainedKisoSlip> slips;
    } cases[] = {
        {"one look", {row(12)}, {}, {}},
        {"two looks at one level", {row(12), row(12)}, {}, {}},
        {"no gains at two levels", {row(12), row(13)}, {{12, 13}}, {}},
        {"rows in any order", {row(18, more), row(10, some)}, {}, {}},
        {"gains that grow", {row(10), row(18, some), row(25, more)}, {}, {}},
        {"a later row without gains", {row(10), row(18, some), row(25)}, {{18, 25}}, {{2, 1, 0, 0, 500}}},
        {"the same gains twice", {row(10, some), row(18, some)}, {{10, 18}}, {}},
        {"one stat falls while another grows",
         {row(10, more), row(18, {700, 0, 0, 0, 0})},
         {},
         {{1, 0, 1, 0, 10}}},
        {"a same-level row compared with the level below",
         {row(10, some), row(18, more), row(18)},
         {},
         {{2, 0, 0, 0, 500}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UncountedStretches(c.rows), c.stretches) << c.name;
        EXPECT_EQ(GainedKisoSlips(c.rows), c.slips) << c.name;
    }
}

TEST(GainedKisoPath, TheCautionAndTheSlipInWords) {
    auto row = [](std::uint16_t level, GainedKiso g = {}) {
        Observation e;
        e.level = level;
        e.gained = g;
        return e;
    };
    const std::string tail = "のあいだにドーピングのほかにケルナドを倒していると、この結果は正しくありません"
                             "（倒したケルナドの基礎ポイントは、観察の行の右クリックから入れられます）";
    EXPECT_EQ(UncountedDefeatsCautionText({row(12)}), "");
    // No row counts a defeat: every stretch between levels is uncounted.
    EXPECT_EQ(UncountedDefeatsCautionText({row(12), row(13), row(20)}), "観察と観察" + tail);
    EXPECT_EQ(UncountedDefeatsCautionText({row(10), row(18, {500}), row(25, {500}), row(30, {500})}),
              "Lv 18 と Lv 25、Lv 25 と Lv 30 の観察" + tail);

    EXPECT_EQ(GainedKisoSlipText({row(10), row(18, {500})}), "");
    EXPECT_EQ(GainedKisoSlipText({row(10, {500, 0, 0, 0, 3}), row(18)}),
              "倒したケルナドの基礎ポイントは捕まえてからの合計なので、レベルが上がって減ることはありません。"
              "次の行は、それより低いレベルの行より少なくなっています:\n"
              "・2 行目（Lv 18）の ＨＰ 0（1 行目（Lv 10）では 500）\n"
              "・2 行目（Lv 18）の すばやさ 0（1 行目（Lv 10）では 3）\n"
              "打ちまちがいでなければ、このままチェックします。");
}

TEST(GainedBasePoints, TheDialogFillsTheRowFromTheDefeatList) {
    const std::string row = "  5  22  11  10  12  11  11  0  0  0  0  0";
    EXPECT_EQ(GainedTextsOfRow(row), (GainedTexts{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(GainedFieldName(3), "とくしゅ 倒したケルナドの基礎ポイント");
    const GainedTexts totals = GainedTextsOfTotals({53, 35, 45, 1'000'000, -1});
    EXPECT_EQ(totals, (GainedTexts{"53", "35", "45", "65535", "0"}));
    const ObservationRowResult withGained = ObservationRowWithGained(row, totals);
    ASSERT_FALSE(withGained.fault);
    EXPECT_EQ(withGained.row, row + "    53    35    45 65535     0");
    EXPECT_EQ(GainedTextsOfRow(withGained.row), totals);
    EXPECT_EQ(ObservationRowToolTip(withGained.row),
              "Lv 5\nパラメータ: ＨＰ 22、こうげき 11、ぼうぎょ 10、とくこう 12、とくぼう 11、すばやさ 11\n"
              "ドーピング回数: ＨＰ 0、こうげき 0、ぼうぎょ 0、とくしゅ 0、すばやさ 0\n"
              "倒したケルナドの基礎ポイント: ＨＰ 53、こうげき 35、ぼうぎょ 45、とくしゅ 65535、すばやさ 0");
    // As cells under the tool tip's labels; a row without gained points has no such cell.
    EXPECT_EQ(ObservationRowCells(withGained.row),
              (std::vector<LabelledCell>{{"Lv", "5"},
                                         {"パラメータ", "22 11 10 12 11 11"},
                                         {"ドーピング回数", "0 0 0 0 0"},
                                         {"倒したケルナドの基礎ポイント", "53 35 45 65535 0"}}));
    EXPECT_EQ(ObservationRowCells("100 300 200 150 120 110 130 10  9  8  7  6").size(), 3u);
    EXPECT_EQ(ObservationRowCells("100 300 200 150 120 110 130 10  9  8  7  6")[2].value, "10 9 8 7 6");
    // Cleared again, the row is the row it was.
    EXPECT_EQ(ObservationRowWithGained(withGained.row, {"0", "0", "0", "0", "0"}).row, row);
    const ObservationRowResult refused = ObservationRowWithGained(row, {"0", "65536", "0", "0", "0"});
    ASSERT_TRUE(refused.fault);
    EXPECT_EQ(refused.fault->field, 1);
    EXPECT_EQ(refused.fault->message, "基礎ポイントは数値の0～65535を入力してください");
}

// A creature levelled by battle: word B5C6 of 012 データ read at Lv 12, then
// at Lv 13 after one defeat of 012 (its base stats as base points).
TEST(ProgramCheck, TheBattleScenarioFindsTheCreature) {
    const SpeciesFileResult loaded = LoadSpeciesFile(KORVALE_SOURCE_ROOT "/data/korvale.dat");
    ASSERT_TRUE(loaded.ok);
    // This will point into loaded.table, so loaded has to live as long as data is used. The record
    // is found by its number, not by its place in the file.
    const SpeciesRecord* data = nullptr;
    for (const SpeciesRecord& r : loaded.table.records)
        if (r.OldNo == 12)
            data = &r;
    ASSERT_TRUE(data);
    const KisoTotals defeat = SumKisoList({Sjis("012 データ")}, loaded.table);
    std::vector<std::string> rows = {
        ObservationRowFromFields({"12", "37", "16", "17", "25", "23", "24", "0", "0", "0", "0", "0"}).row,
        ObservationRowFromFields({"13", "40", "17", "18", "27", "25", "26", "0", "0", "0", "0", "0"}).row};
    // ProgramCheck reports to a SearchProgress while it runs. Only the returned words matter here,
    // so the overrides do nothing.
    struct : SearchProgress {
        void SetMaximum(int) override {}
        void WordFound(KotaiWord) override {}
        void ProgressAt(int) override {}
    } quiet;
    // The numbers read at Lv 13 already contain the effect of the defeat. While the row has zeros
    // for its base points, the creature's real word B5C6 does not fit both rows and is missing
    // from the result.
    const std::vector<KotaiWord> uncounted = ProgramCheck(*data, ObservationsOfRows(rows), quiet);
    EXPECT_EQ(std::find(uncounted.begin(), uncounted.end(), 0xB5C6), uncounted.end());

    // Only the second row gets the points, since the look at Lv 12 came before the defeat. The
    // rise between the two levels also keeps the caution below empty.
    rows[1] = ObservationRowWithGained(rows[1], GainedTextsOfTotals(defeat)).row;
    const std::vector<KotaiWord> found = ProgramCheck(*data, ObservationsOfRows(rows), quiet);
    EXPECT_NE(std::find(found.begin(), found.end(), 0xB5C6), found.end());
    const std::optional<CheckConditions> c = ProgramCheckConditions(data, ObservationsOfRows(rows));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->caution, "");
    // The list's file keeps the base points and reads back whole.
    const ListSave saved = SaveListFile(ListKind::Observation, rows, loaded.table, data);
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(ReadObservationFile(saved.bytes, loaded.table).rows, rows);
    const std::string tip = ResultRowToolTip(0xB5C6, *c);
    EXPECT_NE(tip.find("データ Lv 13 のパラメータ: ＨＰ 40、こうげき 17、ぼうぎょ 18、とくこう 27、とくぼう "
                       "25、すばやさ 26"),
              std::string::npos)
        << tip;
}

TEST(PlannerTotals, SayWhenRowsNameNoSpecies) {
    const SpeciesTable table = TwoSpecies();
    const DefeatListTotals known = SumDefeatList({Sjis("012 データ"), Sjis("012 データ")}, table);
    // 012 has the stats 1 to 6 in TwoSpecies, and two defeats double them. The totals run ＨＰ,
    // attack, defence, special, speed, so the fifth stat (5, giving 10) comes before the fourth
    // (4, giving 8), and the sixth enters no total.
    EXPECT_EQ(known.totals, (std::array<std::string, 5>{"2", "4", "6", "10", "8"}));
    EXPECT_EQ(known.message, "");
    // Rows kept from another species file.
    const DefeatListTotals stale =
        SumDefeatList({Sjis("001 フシギ"), Sjis("012 データ"), Sjis("003 ナイ")}, table);
    // Two of the three rows name species the table lacks. They are skipped and counted in the
    // message, while 012 still adds its ＨＰ of 1.
    EXPECT_EQ(stale.totals[0], "1");
    EXPECT_EQ(stale.message, "基礎ポイント計算リストの 2 "
                             "行は、読みこんでいるケルナドデータにないケルナドのため合計に入っていません");
}

TEST(HelpLayout, ParagraphsHeadingsLinksAndKeywordMatching) {
    // Blank lines part the paragraphs, and a single line break stays inside one. The two blank
    // lines in a row make one break, so two blocks come out with no empty one between them. The
    // line that starts with ■ is the heading.
    const HelpParseResult parsed = ParseHelpFile("[topic 1]\ntitle: 一覧\nkeywords: ABC; ｘｙ\n\n"
                                                 "■見出し\n本文 [[2]]\n\n\n次の段落\n"
                                                 "[topic 2]\ntitle: 二\n\n本文\n");
    ASSERT_TRUE(parsed.file) << parsed.error;
    const std::vector<HelpParagraph> blocks = HelpTopicBlocks(*parsed.file, parsed.file->topics[0]);
    ASSERT_EQ(blocks.size(), 2u);
    ASSERT_EQ(blocks[0].lines.size(), 2u);
    EXPECT_TRUE(blocks[0].lines[0].heading);
    EXPECT_FALSE(blocks[0].lines[1].heading);
    ASSERT_EQ(blocks[0].lines[1].spans.size(), 2u);
    EXPECT_EQ(blocks[0].lines[1].spans[1].link, 2);
    // The link holds only the number 2; the text shown for it is the title of topic 2. That is why
    // the whole file is passed along with the topic.
    EXPECT_EQ(blocks[0].lines[1].spans[1].text, "二");
    EXPECT_EQ(blocks[1].lines[0].spans[0].text, "次の段落");

    // Typed text may match anywhere in the keyword. Outer spaces and case are ignored, for
    // full-width letters too: " bc " finds ABC and ＸＹ finds ｘｙ. Empty text matches, so typing
    // nothing filters nothing out.
    const struct {
        const char* keyword;
        const char* typed;
        bool matches;
    } cases[] = {
        {"ABC", "b", true},  {"ABC", " bc ", true}, {"ABC", "", true},     {"ｘｙ", "ＸＹ", true},
        {"ABC", "d", false}, {"一覧", "覧", true},  {"一覧", "表", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpKeywordMatches(c.keyword, c.typed), c.matches) << c.keyword << " / " << c.typed;
    EXPECT_TRUE(MatchingHelpKeywords(parsed.file->KeywordIndex(), "zz").empty());
}
