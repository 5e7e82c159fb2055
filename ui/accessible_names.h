#pragma once

class QWidget;

// Gives every field, button, list and result label of the window a name that a
// screen reader can speak: its row head and column head, as a sighted user
// reads them off the grid (e.g. "こうげき 個体値"). Names the controls under
// `root`: the window, or a page whose controls are built later.
void NameControlsForAssistiveTechnology(QWidget* root);
