#pragma once
// Giving the keyboard back to a window when a box or dialog of its closes.

class QWidget;

// Without a window manager nobody hands the activation back to `window` when
// a modal box or dialog closes: the keyboard would reach no window (Alt+H
// would open no menu) until a click. Asks the platform, and makes the window
// active for the widgets at once.
void ReactivateWindow(QWidget* window);
