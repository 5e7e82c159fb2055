// The behaviour cases that the window and the browser page also pass, run
// against the page models they both show.

#include "../cases/case_file.h"
#include "core/pages/calc_page.h"
#include "core/pages/candidates_page.h"
#include "core/pages/check_conditions.h"
#include "core/pages/field_rule.h"
#include "core/pages/list_files.h"
#include "core/pages/observation_fields.h"
#include "core/pages/page_state.h"
#include "core/pages/planner_page.h"
#include "core/search/candidate_rows.h"
#include "core/search/gained_kiso_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

using namespace korvale;

namespace {

// The load is checked with EXPECT because a fatal gtest assertion can only stand in a function
// returning void. After a failed load the test is already marked failed and goes on with whatever
// table the loader gave back.
PageState FixtureState() {
    SpeciesFileResult loaded = LoadSpeciesFile(KORVALE_FIXTURES "/korvale.dat");
    EXPECT_TRUE(loaded.ok);
    PageState state;
    // The table is moved out, so `loaded` must not be read after this.
    state.setTable(std::move(loaded.table));
    return state;
}

// Scans the records for the first whose OldNo equals the number. The pointer leads into the table
// held by `state`, so the state must outlive it and keep that table. A cell that is no number
// makes std::stoi throw.
const SpeciesRecord* SpeciesNumbered(const PageState& state, const std::string& number) {
    for (const SpeciesRecord& r : state.table().records)
        if (r.OldNo == std::stoi(number))
            return &r;
    // ADD_FAILURE marks the test failed without leaving it, so the caller gets null here.
    ADD_FAILURE() << "no species " << number;
    return nullptr;
}

// The group of the field that both faces name so.
const FieldGroup* GroupNamed(const std::string& name) {
    // The three sets of names are tried in turn, so a name that occurs in more than one resolves
    // to the earliest: calculation, then check, then observation.
    for (int i = 0; i < CalcFieldCount; ++i)
        if (name == CalcFieldName(static_cast<CalcField>(i)))
            return &CalcFieldGroup(static_cast<CalcField>(i));
    for (int i = 0; i < CheckFieldCount; ++i)
        if (name == CheckFieldName(i))
            return &CheckFieldGroup(i);
    for (int i = 0; i < ObservationFieldCount; ++i)
        if (name == ObservationFieldName(i))
            return &ObservationFieldGroup(i);
    return nullptr;
}

// Compares the caption exactly with that of each page; nothing is returned when none matches.
std::optional<Page> PageCaptioned(const std::string& caption) {
    for (int i = 0; i < PageCount; ++i)
        if (caption == PageCaption(static_cast<Page>(i)))
            return static_cast<Page>(i);
    return std::nullopt;
}

} // namespace

TEST(BehaviourCases, FieldsPassOrWarn) {
    // Cells: field name, typed text, expected message. The field is judged on its own, in a list
    // of one entry.
    for (const BehaviourCase& c : ReadBehaviourCases("fields.tsv")) {
        SCOPED_TRACE("fields.tsv line " + std::to_string(c.line));
        const FieldGroup* group = GroupNamed(c.at(0));
        // A fatal assertion ends the whole test, so the cases after a misspelt name do not run.
        ASSERT_NE(group, nullptr) << c.at(0);
        const std::optional<FieldFault> fault = FirstFaultyField(std::array{FieldEntry{c.at(1), group}});
        // No fault is compared as an empty string. A row that ends after the typed text therefore
        // expects the field to pass, since a missing cell also reads as empty.
        EXPECT_EQ(fault ? fault->message : std::string(), c.at(2));
    }
}

// The first line names the columns: the fields typed, then the labels shown.
TEST(BehaviourCases, CalculationShowsTheResults) {
    const PageState state = FixtureState();
    const std::vector<BehaviourCase> cases = ReadBehaviourCases("calc.tsv");
    ASSERT_FALSE(cases.empty());
    const std::vector<std::string>& columns = cases[0].cells;
    for (std::size_t k = 1; k < cases.size(); ++k) {
        const BehaviourCase& c = cases[k];
        SCOPED_TRACE("calc.tsv line " + std::to_string(c.line));
        CalcPage page;
        std::map<std::string, std::string> expected;
        for (std::size_t i = 1; i < columns.size(); ++i) {
            if (const std::optional<CalcField> field = CalcFieldNamed(columns[i]))
                page.setText(*field, c.at(i));
            else
                expected[columns[i]] = c.at(i);
        }
        std::map<std::string, std::string> shown;
        for (const ShownText& t : page.shownResults(SpeciesNumbered(state, c.at(0))))
            shown[t.label] = t.text;
        EXPECT_EQ(shown, expected);
    }
}

// A press straight out of a failing field waits for it: the export writes
// nothing, the check does not run, no row is added.
TEST(BehaviourCases, FailingFieldStopsThePress) {
    // Cells read: page caption, field name, typed text and, in cell 4, the message. Cell 3 is not
    // used here.
    for (const BehaviourCase& c : ReadBehaviourCases("stops.tsv")) {
        SCOPED_TRACE("stops.tsv line " + std::to_string(c.line));
        const std::optional<Page> page = PageCaptioned(c.at(0));
        ASSERT_TRUE(page);
        std::optional<FieldFault> fault;
        if (*page == Page::Calc) {
            CalcPage calc;
            for (int i = 0; i < CalcFieldCount; ++i)
                if (c.at(1) == CalcFieldName(static_cast<CalcField>(i)))
                    calc.setText(static_cast<CalcField>(i), c.at(2));
            fault = calc.fault();
        } else if (*page == Page::ParameterCheck) {
            // The other fields keep ordinary values, so the fault can be put down to the one
            // replaced. With a misspelt field name nothing is replaced.
            CheckTexts texts = {"50", "100", "100", "100", "100", "100", "100"};
            for (int i = 0; i < CheckFieldCount; ++i)
                if (c.at(1) == CheckFieldName(i))
                    texts[static_cast<std::size_t>(i)] = c.at(2);
            fault = CheckInputFromFields(texts).fault;
        } else {
            // Every page other than the two above comes here and is tried as an observation row.
            ObservationTexts texts = {"50",  "100", "100", "100", "100", "100",
                                      "100", "0",   "0",   "0",   "0",   "0"};
            for (int i = 0; i < ObservationFieldCount; ++i)
                if (c.at(1) == ObservationFieldName(i))
                    texts[static_cast<std::size_t>(i)] = c.at(2);
            const ObservationRowResult added = ObservationRowFromFields(texts);
            // A fault must also leave the row text empty, which is what keeps it from being added.
            EXPECT_TRUE(added.row.empty());
            fault = added.fault;
        }
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->message, c.at(4));
    }
}

TEST(BehaviourCases, PlannerCountsDefeats) {
    const PageState state = FixtureState();
    for (const BehaviourCase& c : ReadBehaviourCases("planner.tsv")) {
        SCOPED_TRACE("planner.tsv line " + std::to_string(c.line));
        // Whole lists are compared below, so cells 1 and 2 must each hold exactly five words, in
        // the order of the rows.
        const std::array<DefeatCountRow, 5> rows = DefeatCountRows(*SpeciesNumbered(state, c.at(0)));
        std::vector<std::string> plain, doped;
        for (const DefeatCountRow& r : rows) {
            plain.push_back(r.plain);
            doped.push_back(r.doped);
        }
        EXPECT_EQ(plain, c.words(1));
        EXPECT_EQ(doped, c.words(2));
    }
}

TEST(BehaviourCases, CommandsFollowThePage) {
    for (const BehaviourCase& c : ReadBehaviourCases("commands.tsv")) {
        SCOPED_TRACE("commands.tsv line " + std::to_string(c.line));
        const std::optional<Page> page = PageCaptioned(c.at(0));
        ASSERT_TRUE(page);
        // Only "1" means true; other text or a missing cell counts as false.
        EXPECT_EQ(CommandsOn(*page), (PageCommands{c.at(1) == "1", c.at(2) == "1"}));
    }
}

// 候補の内訳 in words: each text as the page model gives it, after the check
// the faces run with the same rows.
TEST(BehaviourCases, CandidatesInWords) {
    const SpeciesFileResult loaded = LoadSpeciesFile(KORVALE_SOURCE_ROOT "/data/korvale.dat");
    ASSERT_TRUE(loaded.ok);
    PageState state;
    state.setTable(loaded.table);
    for (const BehaviourCase& c : ReadBehaviourCases("candidates.tsv")) {
        SCOPED_TRACE("candidates.tsv line " + std::to_string(c.line));
        const SpeciesRecord* species = SpeciesNumbered(state, c.at(1));
        ASSERT_NE(species, nullptr);
        const bool program = c.at(0) == "プログラムチェック";
        const std::vector<std::string> rows = c.pieces(2, " / ");
        NoSearchProgress quiet;
        std::vector<Observation> observations;
        std::vector<KotaiWord> words;
        std::optional<CheckConditions> conditions;
        if (program) {
            observations = ObservationsOfRows(rows);
            words = ProgramCheck(*species, observations, quiet);
            conditions = ProgramCheckConditions(species, observations);
        } else {
            const Observation seen = ParseObservationRow(rows.at(0));
            words = ParameterCheck(*species, seen.level, seen.observed, false, quiet);
            conditions = ParameterCheckConditions(species, std::to_string(seen.level));
        }
        std::vector<std::string> defeats;
        if (c.at(3) != "-")
            for (const std::string& number : c.words(3))
                defeats.emplace_back(SpeciesNumbered(state, number)->name());
        const CandidatesPage page(c.at(0), conditions, words, DefeatsOfList(defeats, state.table()),
                                  !defeats.empty());

        const std::vector<std::string> what = c.words(4);
        ASSERT_FALSE(what.empty());
        std::string shown;
        if (what[0] == "caution")
            shown = page.caution();
        else if (what[0] == "causes")
            shown = page.causes();
        else if (what[0] == "assumption")
            shown = page.assumption();
        else if (what[0] == "plan")
            shown = page.planText();
        else if (what[0] == "everyLevel")
            shown = page.everyLevelText();
        else if (what[0] == "defeatsNote")
            shown = page.defeatsNote();
        else if (what[0] == "slip")
            shown = GainedKisoSlipText(observations);
        else if (what[0] == "tip")
            shown = ResultRowToolTip(ParseKotaiWord(what.at(1)), *conditions);
        else if (what[0] == "split") {
            for (std::size_t i = 0; i < KotaiStatOrder.size(); ++i)
                if (what.at(1) == StatName(KotaiStatOrder[i]))
                    shown = page.splits()[i];
        } else if (what[0] == "levelTip") {
            for (const LevelRow& r : page.levelRows())
                if (std::to_string(r.level) == what.at(1))
                    shown = r.key;
        } else {
            FAIL() << "no text " << c.at(4);
        }
        EXPECT_EQ(shown, c.text(5));
    }
}

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// An observation row from its 12 numbers as typed into the fields.
std::string ObservationRowTyped(const std::string& numbers) {
    const std::vector<std::string> typed = Words(numbers);
    ObservationTexts texts;
    EXPECT_EQ(typed.size(), texts.size()) << numbers;
    std::copy_n(typed.begin(), std::min(typed.size(), texts.size()), texts.begin());
    const ObservationRowResult added = ObservationRowFromFields(texts);
    EXPECT_FALSE(added.fault) << numbers;
    return added.row;
}

// A list's rows as a case writes them: observations by their numbers, defeats by species number.
std::vector<std::string> CaseRows(const PageState& state, ListKind kind, const BehaviourCase& c,
                                  std::size_t i) {
    std::vector<std::string> rows;
    if (c.at(i) == "-")
        return rows;
    for (const std::string& piece : c.pieces(i, " / "))
        rows.push_back(kind == ListKind::Observation ? ObservationRowTyped(piece)
                                                     : std::string(SpeciesNumbered(state, piece)->name()));
    return rows;
}

} // namespace

TEST(BehaviourCases, ObservationsAddedAsRows) {
    for (const BehaviourCase& c : ReadBehaviourCases("observations.tsv")) {
        SCOPED_TRACE("observations.tsv line " + std::to_string(c.line));
        std::vector<std::string> typed = {c.at(0)};
        for (std::size_t cell : {1, 2})
            for (const std::string& w : c.words(cell))
                typed.push_back(w);
        ObservationTexts texts;
        ASSERT_EQ(typed.size(), texts.size());
        std::copy(typed.begin(), typed.end(), texts.begin());
        const ObservationRowResult added = ObservationRowFromFields(texts);
        std::string row = added.row, warning = added.fault ? added.fault->message : "";
        if (!added.fault && c.at(3) != "-") {
            GainedTexts gained;
            const std::vector<std::string> values = c.words(3);
            ASSERT_EQ(values.size(), gained.size());
            std::copy(values.begin(), values.end(), gained.begin());
            const ObservationRowResult changed = ObservationRowWithGained(row, gained);
            if (changed.fault)
                warning = changed.fault->message;
            else
                row = changed.row;
        }
        EXPECT_EQ(row, c.at(4));
        EXPECT_EQ(row.empty() ? std::string() : ObservationRowToolTip(row), c.text(5));
        EXPECT_EQ(warning, c.at(6));
    }
}

TEST(BehaviourCases, ListFilesAskBeforeRowsAreReplacedOrFollowed) {
    const PageState state = FixtureState();
    for (const BehaviourCase& c : ReadBehaviourCases("list_loads.tsv")) {
        SCOPED_TRACE("list_loads.tsv line " + std::to_string(c.line));
        const ListKind kind =
            c.at(0) == ListName(ListKind::Observation) ? ListKind::Observation : ListKind::Defeat;
        ASSERT_EQ(c.at(0), ListName(kind));
        const SpeciesRecord* selected = SpeciesNumbered(state, c.at(1));
        const std::vector<std::string> inList = CaseRows(state, kind, c, 2);
        const SpeciesRecord* fileSpecies = SpeciesNumbered(state, c.at(4));
        const ListSave saved = SaveListFile(kind, CaseRows(state, kind, c, 5), state.table(),
                                            kind == ListKind::Observation ? fileSpecies : nullptr);
        ASSERT_TRUE(saved.ok) << saved.message;
        const ListLoad load = LoadListFile(kind, c.at(3), ReadListFileOf(kind, saved.bytes, state.table()),
                                           static_cast<int>(inList.size()), selected->name());
        ASSERT_TRUE(load.ok) << load.message;
        EXPECT_EQ(load.ask ? load.message : "-", c.text(6));
        std::string buttons;
        ListLoadChoice pressed = ListLoadChoice::Replace;
        for (ListLoadChoice choice : load.choices) {
            const std::string caption = ListLoadChoiceCaptions[static_cast<int>(choice)];
            buttons += (buttons.empty() ? "" : " ") + caption;
            if (caption == c.at(8))
                pressed = choice;
        }
        EXPECT_EQ(load.ask ? buttons : "-", c.at(7));
        const ListLoadOutcome outcome = ApplyListLoad(load, pressed, inList);
        EXPECT_TRUE(outcome.refused.empty());
        EXPECT_EQ(outcome.changed ? outcome.rows : inList, CaseRows(state, kind, c, 9));
        const std::string species =
            outcome.selectSpecies.empty() ? std::string(selected->name()) : outcome.selectSpecies;
        EXPECT_EQ(species, SpeciesNumbered(state, c.at(10))->name());
    }
}
