#pragma once
// The window's controls sit as tightly as the design places them: group box
// captions with the frame line through their middle (clear of the first row
// inside), radio circles that fit rows 13 pixels apart, and page tabs with
// narrow margins so that all four captions fit the page control's width.
// One shared style serves every control that needs it.

class QWidget;

void UseCompactStyle(QWidget* widget);
