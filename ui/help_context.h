#pragma once
// Which help topic F1 opens: each control may carry a context number; a
// control without one takes the context of the nearest enclosing control.

#include "core/help/help_topics.h"

class QWidget;


// The property that carries a control's help context.
inline constexpr const char* HelpContextProperty = "helpContext";

void SetHelpContext(QWidget* widget, int context);
// The context for `widget`, or `fallback` when neither it nor any parent has one.
int HelpContextFor(const QWidget* widget, int fallback);
