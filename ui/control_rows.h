#pragma once
// Widgets built from their rows in the core: the row of the widget's object
// name gives what it says, its tool tip and what a screen reader speaks, as
// the browser page's markup takes them from the same rows.

#include <QString>
#include <string_view>

namespace korvale {
struct Control;
}
class QWidget;

// The row's text as the window shows it, access keys marked "&" included.
QString RowText(std::string_view name);

// Gives `widget` the row of that name: its object name; its text (a label's
// or a button's caption, a group box's title, a field's first text and
// width, a window's title); its tool tip and its accessible name. Throws
// std::out_of_range for a name no row has.
const korvale::Control& TakeRow(QWidget* widget, std::string_view name);
