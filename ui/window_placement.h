#pragma once
// Where a window of the program opens the first time: beside the main window,
// so that neither hides the other. Window systems without a window manager
// (and some with one) leave placement to the program; left alone, every
// window would open at the screen's top-left corner, over the main window's
// menu and sort group.

class QPoint;
class QRect;
class QSize;
class QWidget;

// The top-left corner for a frame of `size` beside the frame `main` on the
// screen area `available`: right of it, else left, below, above, wherever the
// whole frame fits on the screen without covering `main`; where none does,
// the place on the screen (along a side or in a corner) that covers the least
// of `main`.
QPoint PlaceBeside(const QRect& main, const QSize& size, const QRect& available);

// Moves the not yet shown `window` beside `main` on `main`'s screen.
void MoveBeside(QWidget* window, const QWidget* main);

// Moves the shown `window` as little as it takes for its frame to lie on its
// screen again, after it grew past the screen's edge; a frame larger than the
// screen keeps its top-left corner on it.
void KeepOnScreen(QWidget* window);
