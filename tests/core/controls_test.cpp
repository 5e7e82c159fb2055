#include "core/pages/calc_page.h"
#include "core/pages/commands.h"
#include "core/pages/controls.h"
#include "core/pages/field_rule.h"
#include "core/pages/observation_fields.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

using namespace korvale;

namespace {

std::vector<Surface> AllSurfaces() {
    std::vector<Surface> all;
    for (int s = 0; s < SurfaceCount; ++s)
        all.push_back(static_cast<Surface>(s));
    return all;
}

} // namespace

// Both faces find a control by its name alone: a name twice would give one
// face the other's row.
TEST(Controls, EveryNameStandsOnceAndIsFound) {
    std::set<std::string> names;
    for (Surface s : AllSurfaces())
        for (const Control& c : SurfaceControls(s)) {
            EXPECT_TRUE(names.insert(c.name).second) << c.name;
            EXPECT_EQ(&ControlNamed(c.name), &c) << c.name;
        }
    EXPECT_THROW(ControlNamed("noSuchEdit"), std::out_of_range);
}

// A field that refused its own first text would warn before the player typed anything.
TEST(Controls, EveryFieldHasAGroupItsFirstTextPassesAndAWidthItsGroupReads) {
    for (Surface s : AllSurfaces())
        for (const Control* f : SurfaceFields(s)) {
            SCOPED_TRACE(f->name);
            ASSERT_NE(f->group, nullptr);
            if (*f->text)
                EXPECT_TRUE(FieldTextPasses(f->text, *f->group));
            // The group reads one byte less than its buffer; a wider field types what it never reads.
            EXPECT_LE(f->maxLength, f->group->bufferSize - 1);
            EXPECT_NE(*f->accessibleName, '\0');
        }
}

TEST(Controls, AnUpDownStepsAFieldOfItsOwnSurface) {
    for (Surface s : AllSurfaces())
        for (const Control& c : SurfaceControls(s)) {
            if (c.kind != ControlKind::UpDown)
                continue;
            SCOPED_TRACE(c.name);
            const Control& field = UpDownField(c);
            EXPECT_EQ(field.kind, ControlKind::Field);
            bool same = false;
            for (const Control& other : SurfaceControls(s))
                same = same || &other == &field;
            EXPECT_TRUE(same);
        }
}

// The pages' models number their fields in the table's tab order.
TEST(Controls, ThePagesModelsReadTheirFieldsFromTheTable) {
    EXPECT_STREQ(CalcFieldName(CalcField::Level), "レベル");
    EXPECT_STREQ(CalcFieldControl(CalcField::AgKiso).name, "speedKisoEdit");
    EXPECT_EQ(&CalcFieldGroup(CalcField::SpKotai), &FieldGroups::Kotai);
    EXPECT_EQ(CalcPage().text(CalcField::HpKiso), "65535");
    EXPECT_STREQ(CheckFieldName(6), "すばやさ パラメータ");
    EXPECT_EQ(&ObservationFieldGroup(11), &FieldGroups::Doping);
    EXPECT_STREQ(ObservationFieldName(0), "観察レベル");
    EXPECT_STREQ(GainedFieldLabel(3), "とくしゅ");
    EXPECT_EQ(GainedFieldName(3), "とくしゅ 倒したケルナドの基礎ポイント");
    EXPECT_THROW(CheckFieldControl(CheckFieldCount), std::out_of_range);
    EXPECT_THROW(ObservationFieldControl(-1), std::out_of_range);
}

TEST(Controls, CaptionsWithoutTheirAccessKeys) {
    const std::pair<const char*, const char*> cases[] = {
        {"目次(&C)", "目次"},
        {"ﾊﾞｰｼﾞｮﾝ情報(&A)...", "ﾊﾞｰｼﾞｮﾝ情報..."},
        {"&Save", "Save"},
        {"A&&B", "A&B"},
        {"追加 >", "追加 >"},
        {"&", ""},
        {"", ""},
    };
    for (const auto& [caption, plain] : cases)
        EXPECT_EQ(PlainCaption(caption), plain) << caption;
}

TEST(Controls, TheGraphAndTheHelpWindowNameWhatTheyShow) {
    EXPECT_EQ(GraphCaption("012 データ"), "No.012 データの成長率");
    EXPECT_EQ(GraphCaption(""), "ケルナドの成長率");
    EXPECT_EQ(HelpWindowTitle("目次"), "KORVALE ヘルプ - 目次");
    EXPECT_EQ(HelpWindowTitle(""), "KORVALE ヘルプ");
}

TEST(Commands, NamesStandOnceInAMenuAndEnableAsTheListStands) {
    for (int m = 0; m < MenuCount; ++m) {
        std::set<std::string> names;
        for (const Command& c : MenuCommands(static_cast<Menu>(m)))
            EXPECT_TRUE(names.insert(c.name).second) << MenuName(static_cast<Menu>(m)) << " " << c.name;
    }
    const Command& copy = MenuCommand(Menu::CheckResults, "copy");
    const Command& gained = MenuCommand(Menu::ObservationList, "gainedKiso");
    const Command& candidates = MenuCommand(Menu::ProgramResults, "candidates");
    // A list the player fills offers its copy even when empty, unlike a result list.
    const Command& copyRows = MenuCommand(Menu::ObservationList, "copy");
    struct Case {
        const Command& command;
        int rows, selected;
        bool available;
    };
    const Case cases[] = {
        {copy, 0, -1, false},  {copy, 3, -1, true},       {gained, 3, -1, false},  {gained, 3, 2, true},
        {gained, 3, 3, false}, {candidates, 0, -1, true}, {copyRows, 0, -1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandAvailable(c.command, c.rows, c.selected), c.available)
            << c.command.name << " " << c.rows << " " << c.selected;
    EXPECT_THROW(MenuCommand(Menu::DefeatList, "gainedKiso"), std::out_of_range);
}

// A context menu names its list, which a face finds by that name; a main menu names none.
TEST(Commands, AContextMenuNamesTheListItBelongsTo) {
    EXPECT_STREQ(MenuListName(Menu::File), "");
    for (Menu m : {Menu::CheckResults, Menu::ProgramResults, Menu::ObservationList, Menu::DefeatList}) {
        SCOPED_TRACE(MenuName(m));
        EXPECT_EQ(ControlNamed(MenuListName(m)).kind, ControlKind::List);
    }
}
