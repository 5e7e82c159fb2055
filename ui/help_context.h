#pragma once
// Which help topic F1 opens: each control may carry a context number; a
// control without one takes the context of the nearest enclosing control.

class QWidget;

// The topics of the help file that the window opens, by their context numbers.
namespace HelpTopic {
inline constexpr int Contents = 1;
inline constexpr int Window = Contents;
inline constexpr int SpeciesList = 3;
inline constexpr int ProgramCheckPage = 4;
inline constexpr int SortGroup = 5;
inline constexpr int CalcPage = 6;
inline constexpr int CheckPage = 7;
inline constexpr int Menu = 23;
inline constexpr int PlannerPage = 26;
inline constexpr int Candidates = 32;
} // namespace HelpTopic

// The property that carries a control's help context.
inline constexpr const char* HelpContextProperty = "helpContext";

void SetHelpContext(QWidget* widget, int context);
// The context for `widget`, or `fallback` when neither it nor any parent has one.
int HelpContextFor(const QWidget* widget, int fallback);
