// The core's tables of what both faces show: every surface's controls, the
// menus' commands with the rule that enables them, the value menu's presets,
// the pages' captions and hints and the tables' headings. The build writes
// the page's markup from them (web/assemble.py); the scripts read the few
// that change with what is shown.

#include "core/pages/calc_page.h"
#include "core/pages/candidates_page.h"
#include "core/pages/commands.h"
#include "core/pages/controls.h"
#include "core/pages/dialog_texts.h"
#include "core/pages/page_state.h"
#include "core/pages/phone_texts.h"
#include "core/roster/roster.h"
#include "core/text/sjis_codec.h"
#include "web/bind_support.h"

#include <emscripten/bind.h>

#include <string>
#include <vector>

namespace korvale::web {
namespace {

using emscripten::val;

const char* KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Field:
        return "Field";
    case ControlKind::TextBox:
        return "TextBox";
    case ControlKind::UpDown:
        return "UpDown";
    case ControlKind::Output:
        return "Output";
    case ControlKind::Caption:
        return "Caption";
    case ControlKind::Button:
        return "Button";
    case ControlKind::CheckBox:
        return "CheckBox";
    case ControlKind::List:
        return "List";
    case ControlKind::Progress:
        return "Progress";
    case ControlKind::Bar:
        return "Bar";
    case ControlKind::Group:
        return "Group";
    case ControlKind::Title:
        return "Title";
    }
    return "";
}

const char* EnabledName(CommandEnabled enabled) {
    switch (enabled) {
    case CommandEnabled::Always:
        return "Always";
    case CommandEnabled::WhenRows:
        return "WhenRows";
    case CommandEnabled::WhenSelected:
        return "WhenSelected";
    }
    return "";
}

// A control's row as the page takes it. `caption` is the text without the
// desktop's access keys; `min` and `max` are a field's range, for an up-down
// its field's.
struct ControlView {
    std::string name, kind, text, caption, accessibleName, hint, buddy;
    unsigned checks = 0;
    int maxLength = 0;
    int min = 0;
    int max = 0;
    int gridRow = -1;
    int gridColumn = -1;
};

ControlView ViewOf(const Control& c) {
    ControlView v{c.name, KindName(c.kind), c.text, PlainCaption(c.text), c.accessibleName, c.hint, c.buddy};
    v.checks = c.checks;
    v.maxLength = c.maxLength;
    v.gridRow = c.gridRow;
    v.gridColumn = c.gridColumn;
    const FieldGroup* group = c.kind == ControlKind::UpDown ? UpDownField(c).group : c.group;
    if (group) {
        v.min = group->min;
        v.max = group->max;
    }
    return v;
}

struct SurfaceView {
    std::string name;
    val controls = val::undefined();
};

struct CommandView {
    std::string name, caption, shortcut, enabled, hint;
    bool separatorBefore = false;
    bool onPage = false;
    bool onDesktop = false;
};

CommandView ViewOf(const Command& c) {
    return {c.name,
            PlainCaption(c.caption),
            c.shortcut,
            EnabledName(c.enabled),
            c.hint,
            c.separatorBefore,
            (c.faces & OnPage) != 0,
            (c.faces & OnDesktop) != 0};
}

// `buttonName` names the button that opens a list's menu without a long
// press; empty for a main menu.
struct MenuView {
    std::string name, caption, buttonName;
    val commands = val::undefined();
};

struct PresetView {
    std::string name, submenu, caption, shortcut;
};

// `barCaption` is what the bar at the foot of a phone's screen shows of it.
struct PageView {
    std::string caption, hint, barCaption;
};

// What the boxes say around their contents.
struct DialogTextsView {
    std::string error, question, ok, cancel, close, help;
};

// What a narrow touch screen shows besides: the species sheet's title and
// filter, the list menus' button, the species chooser before a choice.
struct PhoneTextsView {
    std::string sheetTitle, filterName, menuButton, noSpecies, rosterBar;
};

struct TablesView {
    std::string rosterTitle, rosterEmptyText;
    DialogTextsView dialog;
    PhoneTextsView phone;
    val surfaces = val::undefined(), menus = val::undefined(), valueMenu = val::undefined(),
        pages = val::undefined(), levelHeadings = val::undefined(), readingsHeadings = val::undefined(),
        rosterHeadings = val::undefined(), rosterCommands = val::undefined();
};

template <typename Strings> val Texts(const Strings& strings) {
    return StringArray(std::vector<std::string>(std::begin(strings), std::end(strings)));
}

TablesView Tables() {
    std::vector<SurfaceView> surfaces;
    for (int s = 0; s < SurfaceCount; ++s) {
        std::vector<ControlView> controls;
        for (const Control& c : SurfaceControls(static_cast<Surface>(s)))
            controls.push_back(ViewOf(c));
        surfaces.push_back({SurfaceName(static_cast<Surface>(s)), val::array(controls)});
    }
    std::vector<MenuView> menus;
    for (int m = 0; m < MenuCount; ++m) {
        std::vector<CommandView> commands;
        for (const Command& c : MenuCommands(static_cast<Menu>(m)))
            commands.push_back(ViewOf(c));
        const Menu menu = static_cast<Menu>(m);
        const std::string list = MenuListName(menu);
        menus.push_back({MenuName(menu), PlainCaption(MenuCaption(menu)),
                         list.empty() ? std::string() : ListMenuButtonName(ControlNamed(list).accessibleName),
                         val::array(commands)});
    }
    std::vector<PresetView> presets;
    for (const PresetCommand& c : ValueMenuCommands())
        presets.push_back({c.name, c.submenu ? c.submenu : "", c.caption, c.shortcut});
    std::vector<PageView> pages;
    for (int p = 0; p < PageCount; ++p)
        pages.push_back({PageCaption(static_cast<Page>(p)), PageHint(static_cast<Page>(p)),
                         PageBarCaption(static_cast<Page>(p))});
    std::vector<CommandView> roster;
    for (const RosterCommand& c : RosterCommands)
        roster.push_back({.name = c.name, .caption = c.caption, .shortcut = c.shortcut, .onPage = true});
    roster.push_back({.name = RosterLinkCommand.name,
                      .caption = RosterLinkCommand.caption,
                      .shortcut = RosterLinkCommand.shortcut,
                      .onPage = true});
    return {RosterTitle,
            RosterEmptyText,
            {ErrorCaption, QuestionCaption, OkText, CancelText, CloseText, HelpButtonText},
            {SpeciesSheetTitle, SpeciesFilterName, ListMenuButtonText, NoSpeciesSelectedMessage,
             RosterBarCaption},
            val::array(surfaces),
            val::array(menus),
            val::array(presets),
            val::array(pages),
            Texts(LevelTableHeadings),
            Texts(ReadingsTableHeadings),
            Texts(RosterHeadings),
            val::array(roster)};
}

Menu MenuOf(int menu) {
    CheckIndex(menu, MenuCount);
    return static_cast<Menu>(menu);
}

// The command of that name in the menu; a name the menu lacks throws.
const Command& CommandOf(int menu, const std::string& name) {
    for (const Command& c : MenuCommands(MenuOf(menu)))
        if (name == c.name)
            return c;
    val::global("RangeError").new_(val("the menu has no command " + name)).throw_();
}

val Commands(int menu) {
    std::vector<CommandView> commands;
    for (const Command& c : MenuCommands(MenuOf(menu)))
        commands.push_back(ViewOf(c));
    return val::array(commands);
}

bool Available(int menu, const std::string& name, int rows, int selected) {
    return CommandAvailable(CommandOf(menu, name), rows, selected);
}

// The names of a surface's fields in the order its model numbers them; a name
// no surface has throws.
val FieldsOf(const std::string& surface) {
    for (int s = 0; s < SurfaceCount; ++s)
        if (surface == SurfaceName(static_cast<Surface>(s))) {
            std::vector<std::string> names;
            for (const Control* c : SurfaceFields(static_cast<Surface>(s)))
                names.push_back(c->name);
            return StringArray(names);
        }
    val::global("RangeError").new_(val("no surface is named " + surface)).throw_();
}

// The graph's title for the species selected, or the graph's own.
std::string SelectedGraphCaption() {
    const SpeciesRecord* species = State().selectedSpecies();
    return GraphCaption(species ? Utf8FromCp932(species->name()) : std::string());
}

} // namespace
} // namespace korvale::web

EMSCRIPTEN_BINDINGS(korvale_tables) {
    using namespace emscripten;
    using namespace korvale;
    using namespace korvale::web;
    value_object<ControlView>("ControlRow")
        .field("name", &ControlView::name)
        .field("kind", &ControlView::kind)
        .field("text", &ControlView::text)
        .field("caption", &ControlView::caption)
        .field("accessibleName", &ControlView::accessibleName)
        .field("hint", &ControlView::hint)
        .field("buddy", &ControlView::buddy)
        .field("checks", &ControlView::checks)
        .field("maxLength", &ControlView::maxLength)
        .field("min", &ControlView::min)
        .field("max", &ControlView::max)
        .field("gridRow", &ControlView::gridRow)
        .field("gridColumn", &ControlView::gridColumn);
    value_object<SurfaceView>("SurfaceRows")
        .field("name", &SurfaceView::name)
        .field("controls", &SurfaceView::controls);
    value_object<CommandView>("CommandRow")
        .field("name", &CommandView::name)
        .field("caption", &CommandView::caption)
        .field("shortcut", &CommandView::shortcut)
        .field("enabled", &CommandView::enabled)
        .field("hint", &CommandView::hint)
        .field("separatorBefore", &CommandView::separatorBefore)
        .field("onPage", &CommandView::onPage)
        .field("onDesktop", &CommandView::onDesktop);
    value_object<MenuView>("MenuRows")
        .field("name", &MenuView::name)
        .field("caption", &MenuView::caption)
        .field("buttonName", &MenuView::buttonName)
        .field("commands", &MenuView::commands);
    value_object<PresetView>("PresetRow")
        .field("name", &PresetView::name)
        .field("submenu", &PresetView::submenu)
        .field("caption", &PresetView::caption)
        .field("shortcut", &PresetView::shortcut);
    value_object<PageView>("PageRow")
        .field("caption", &PageView::caption)
        .field("hint", &PageView::hint)
        .field("barCaption", &PageView::barCaption);
    value_object<DialogTextsView>("DialogTexts")
        .field("error", &DialogTextsView::error)
        .field("question", &DialogTextsView::question)
        .field("ok", &DialogTextsView::ok)
        .field("cancel", &DialogTextsView::cancel)
        .field("close", &DialogTextsView::close)
        .field("help", &DialogTextsView::help);
    value_object<PhoneTextsView>("PhoneTexts")
        .field("sheetTitle", &PhoneTextsView::sheetTitle)
        .field("filterName", &PhoneTextsView::filterName)
        .field("menuButton", &PhoneTextsView::menuButton)
        .field("noSpecies", &PhoneTextsView::noSpecies)
        .field("rosterBar", &PhoneTextsView::rosterBar);
    value_object<TablesView>("Tables")
        .field("dialog", &TablesView::dialog)
        .field("phone", &TablesView::phone)
        .field("rosterTitle", &TablesView::rosterTitle)
        .field("rosterEmptyText", &TablesView::rosterEmptyText)
        .field("surfaces", &TablesView::surfaces)
        .field("menus", &TablesView::menus)
        .field("valueMenu", &TablesView::valueMenu)
        .field("pages", &TablesView::pages)
        .field("levelHeadings", &TablesView::levelHeadings)
        .field("readingsHeadings", &TablesView::readingsHeadings)
        .field("rosterHeadings", &TablesView::rosterHeadings)
        .field("rosterCommands", &TablesView::rosterCommands);
    enum_<Menu>("Menu")
        .value("File", Menu::File)
        .value("Value", Menu::Value)
        .value("Help", Menu::Help)
        .value("CheckResults", Menu::CheckResults)
        .value("ProgramResults", Menu::ProgramResults)
        .value("ObservationList", Menu::ObservationList)
        .value("DefeatList", Menu::DefeatList);
    function("pageTables", &Tables);
    function("menuCommands", optional_override([](Menu menu) { return Commands(static_cast<int>(menu)); }));
    function("commandAvailable",
             optional_override([](Menu menu, const std::string& name, int rows, int selected) {
                 return Available(static_cast<int>(menu), name, rows, selected);
             }));
    function("surfaceFields", &FieldsOf);
    function("graphCaption", &SelectedGraphCaption);
    function("helpWindowTitle",
             optional_override([](const std::string& topic) { return HelpWindowTitle(topic); }));
    function("noCodePageMessage", optional_override([] { return std::string(NoCodePageMessage); }));
}
