/*
 * Gives a visible window the keyboard; null or hidden ones are ignored.
 */
#include "ui/window_activation.h"

#include <QApplication>
#include <QWidget>

void ReactivateWindow(QWidget* window) {
    if (!window || !window->isVisible())
        return;
    window->activateWindow();
    QApplication::setActiveWindow(window);
}
