#include "ui/window_placement.h"

#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <array>

namespace {

// Room left between the two frames.
constexpr int Gap = 8;

// `place` moved onto `available` as far as it can be; a frame larger than the
// screen keeps its top-left corner on it, where its title bar is.
QRect OntoScreen(QRect place, const QRect& available) {
    place.moveLeft(std::max(available.left(), std::min(place.left(), available.right() - place.width() + 1)));
    place.moveTop(std::max(available.top(), std::min(place.top(), available.bottom() - place.height() + 1)));
    return place;
}

qint64 Area(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

} // namespace

QPoint PlaceBeside(const QRect& main, const QSize& size, const QRect& available) {
    const QRect frame(QPoint(), size);
    const std::array<QRect, 8> places = {
        // Along each side of the main window, sliding to stay on the screen.
        OntoScreen(frame.translated(main.right() + 1 + Gap, main.top()), available),
        OntoScreen(frame.translated(main.left() - Gap - size.width(), main.top()), available),
        OntoScreen(frame.translated(main.left(), main.bottom() + 1 + Gap), available),
        OntoScreen(frame.translated(main.left(), main.top() - Gap - size.height()), available),
        // The screen's corners, which cover only a corner of the main window;
        // the bottom ones first: the menu and the sort group are at its top left.
        OntoScreen(frame.translated(available.bottomRight() - frame.bottomRight()), available),
        OntoScreen(frame.translated(available.left(), available.bottom() - size.height() + 1), available),
        OntoScreen(frame.translated(available.right() - size.width() + 1, available.top()), available),
        OntoScreen(frame.translated(available.topLeft()), available),
    };
    QRect best;
    qint64 bestCover = -1;
    for (const QRect& place : places) {
        const qint64 cover = Area(place & main);
        if (bestCover < 0 || cover < bestCover) {
            best = place;
            bestCover = cover;
        }
        if (cover == 0)
            break;
    }
    return best.topLeft();
}

void MoveBeside(QWidget* window, const QWidget* main) {
    const QScreen* screen = main ? main->screen() : nullptr;
    if (!screen)
        return;
    // Before its first show a window's frame is not known yet: it will be
    // framed as the main window is.
    QSize size = window->frameGeometry().size();
    if (size == window->size()) {
        const QRect outer = main->frameGeometry();
        const QRect inner = main->geometry();
        size =
            window->size().grownBy(QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                                            outer.right() - inner.right(), outer.bottom() - inner.bottom()));
    }
    window->move(PlaceBeside(main->frameGeometry(), size, screen->availableGeometry()));
}

void KeepOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect frame = window->frameGeometry();
    const QRect place = OntoScreen(frame, screen->availableGeometry());
    if (place.topLeft() != frame.topLeft())
        window->move(window->pos() + (place.topLeft() - frame.topLeft()));
}
