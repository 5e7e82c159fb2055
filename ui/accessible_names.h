#pragma once
// What a screen reader speaks for the window's controls: each control's row
// in the core says it, as both faces give it (e.g. "こうげき 個体値").

namespace korvale {
struct Control;
}
class QWidget;

// Names one widget after its row. A label's name is its text, the value a
// screen reader has to speak; its row's name goes into the description.
void NameForAssistiveTechnology(QWidget* widget, const korvale::Control& row);
// Names every control under `root` whose object name is a row: the window,
// or a page whose controls are built later.
void NameControlsForAssistiveTechnology(QWidget* root);
