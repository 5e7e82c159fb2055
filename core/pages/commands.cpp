#include "core/pages/commands.h"

#include "core/pages/observation_fields.h"
#include "core/roster/roster.h"

#include <array>
#include <stdexcept>
#include <string>

namespace korvale {

namespace {

using enum CommandEnabled;

constexpr Command FileCommands[] = {
    {.name = "export", .caption = "一覧をﾌｧｲﾙに出力(&S)"},
    // The browser opens a species file of the player's own; the window reads its folder's.
    {.name = "openSpeciesFile", .caption = "korvale.dat を開く…", .faces = OnPage},
    {.name = "roster",
     .caption = RosterMenuText,
     .shortcut = RosterShortcut,
     .separatorBefore = true,
     .faces = OnPage},
    {.name = "exit",
     .caption = "終了(&X)",
     .separatorBefore = true,
     .faces = OnDesktop,
     .hint = "プログラムを終了します"},
};

constexpr Command HelpCommands[] = {
    {.name = "helpContents", .caption = "目次(&C)"},
    {.name = "helpSearch", .caption = "ｷｰﾜｰﾄﾞ検索(&I)"},
    {.name = "about", .caption = "ﾊﾞｰｼﾞｮﾝ情報(&A)...", .separatorBefore = true},
};

// A result list: its candidates explained, its rows copied (the selected ones,
// or all when none is), every row copied.
constexpr Command CandidatesCommand = {.name = "candidates", .caption = "候補の内訳…", .shortcut = "Ctrl+I"};
constexpr Command CopyCommand = {
    .name = "copy", .caption = "コピー", .shortcut = "Ctrl+C", .enabled = WhenRows};
constexpr Command CopyAllCommand = {
    .name = "copyAll", .caption = "すべてコピー", .shortcut = "Ctrl+Shift+C", .enabled = WhenRows};

constexpr Command CheckResultCommands[] = {
    CandidatesCommand,
    CopyCommand,
    CopyAllCommand,
    // A caught creature's first look, kept: the start of its own observation list.
    {.name = "keep", .caption = KeepCheckAsCreatureText},
};

constexpr Command ProgramResultCommands[] = {CandidatesCommand, CopyCommand, CopyAllCommand};

// A list the player fills offers its copies even when empty, where they copy nothing.
constexpr Command CopyRowsCommand = {.name = "copy", .caption = "コピー", .shortcut = "Ctrl+C"};
constexpr Command CopyAllRowsCommand = {
    .name = "copyAll", .caption = "すべてコピー", .shortcut = "Ctrl+Shift+C"};

constexpr Command SaveListCommand = {.name = "save", .caption = "ファイルに保存…", .separatorBefore = true};
constexpr Command LoadListCommand = {.name = "load", .caption = "ファイルから読み込み…"};

constexpr Command ObservationListCommands[] = {
    CopyRowsCommand,
    CopyAllRowsCommand,
    SaveListCommand,
    LoadListCommand,
    // The base points gained by defeats before the selected observation.
    {.name = "gainedKiso", .caption = GainedMenuText, .enabled = WhenSelected, .separatorBefore = true},
    // The player's creatures, whose open one the list shows.
    {.name = "roster", .caption = RosterMenuText, .shortcut = RosterShortcut},
};

constexpr Command DefeatListCommands[] = {CopyRowsCommand, CopyAllRowsCommand, SaveListCommand,
                                          LoadListCommand};

struct MenuTable {
    const char* name;
    const char* caption;
    std::span<const Command> commands;
    const char* list = "";
};

constexpr std::array<MenuTable, MenuCount> Menus = {{
    {"fileMenu", "ﾌｧｲﾙ(&F)", FileCommands},
    {"valueMenu", "値(&D)", {}},
    {"helpMenu", "ﾍﾙﾌﾟ(&H)", HelpCommands},
    {"checkResultMenu", "", CheckResultCommands, "checkResultList"},
    {"programResultMenu", "", ProgramResultCommands, "programResultList"},
    {"observationListMenu", "", ObservationListCommands, "observationList"},
    {"defeatListMenu", "", DefeatListCommands, "defeatList"},
}};

} // namespace

const char* MenuCaption(Menu menu) {
    return Menus[static_cast<std::size_t>(menu)].caption;
}

const char* MenuName(Menu menu) {
    return Menus[static_cast<std::size_t>(menu)].name;
}

const char* MenuListName(Menu menu) {
    return Menus[static_cast<std::size_t>(menu)].list;
}

std::span<const Command> MenuCommands(Menu menu) {
    return Menus[static_cast<std::size_t>(menu)].commands;
}

const Command& MenuCommand(Menu menu, std::string_view name) {
    for (const Command& c : MenuCommands(menu))
        if (name == c.name)
            return c;
    throw std::out_of_range("the menu " + std::string(MenuName(menu)) + " has no command " +
                            std::string(name));
}

bool CommandAvailable(const Command& command, int rows, int selected) {
    switch (command.enabled) {
    case Always:
        return true;
    case WhenRows:
        return rows > 0;
    case WhenSelected:
        return selected >= 0 && selected < rows;
    }
    return false;
}

} // namespace korvale
