#pragma once
// The commands both faces offer in their menus: the main menus and the
// context menus of the result lists and of the lists the player fills, each
// with its caption, its key, when it is enabled and which face has it. A face
// builds its menus from these rows and ties each command's name to what it
// does; the value menu's presets are the calculation page's own table.

#include <span>
#include <string_view>

namespace korvale {

enum class Menu {
    File,           // ﾌｧｲﾙ
    Value,          // 値: its commands are ValueMenuCommands()
    Help,           // ﾍﾙﾌﾟ
    CheckResults,   // the parameter check's result list
    ProgramResults, // the program check's result list
    ObservationList,
    DefeatList,
};
inline constexpr int MenuCount = 7;

// When a command can be chosen.
enum class CommandEnabled {
    Always,
    WhenRows,     // the list holds rows
    WhenSelected, // a row of the list is selected
};

// The faces that offer a command (bits): the window's own (終了) or the page's
// own (a species file opened in the browser).
enum CommandFaces : unsigned { OnDesktop = 1, OnPage = 2, OnBoth = 3 };

struct Command {
    const char* name = "";     // what a face ties it to; a context menu's action is the list's name and this
    const char* caption = "";  // UTF-8, a desktop access key marked "&"
    const char* shortcut = ""; // "Ctrl+C", or "" for none
    CommandEnabled enabled = CommandEnabled::Always;
    bool separatorBefore = false;
    unsigned faces = OnBoth;
    const char* hint = "";
};

// The menu's caption ("ﾌｧｲﾙ(&F)"); empty for a context menu.
const char* MenuCaption(Menu menu);
// The menu's name for its control ("fileMenu").
const char* MenuName(Menu menu);
// The list whose context menu it is ("checkResultList"); empty for a main menu.
const char* MenuListName(Menu menu);
// In menu order. The value menu lists none here.
std::span<const Command> MenuCommands(Menu menu);
// The command of that name in the menu; throws std::out_of_range for another.
const Command& MenuCommand(Menu menu, std::string_view name);

// Whether the command can be chosen with `rows` rows in its list and row
// `selected` selected (-1: none).
bool CommandAvailable(const Command& command, int rows, int selected);

} // namespace korvale
