#include "ui/input/key_chords.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

bool IsReturn(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Alt with a key that writes a character: without an access key to take it,
// the edit box would insert the character as if Alt were not held. AltGr,
// which some keyboards need for characters, does not report Alt here.
bool IsAltTyping(const QKeyEvent* key) {
    return (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier) &&
           !key->text().isEmpty() && key->text().front().isPrint();
}

} // namespace

KeyChords::KeyChords(QWidget* window) : QObject(window), window_(window) {
    // Seen before the control: the edit box would type the letter itself.
    qApp->installEventFilter(this);
}

bool KeyChords::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_ || widget != QApplication::focusWidget())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);

    if (qobject_cast<QLineEdit*>(widget) && IsAltTyping(key))
        return true;

    // A push button outside a dialog ignores Return; in a dialog it is the
    // default-button convention, which Qt keeps there itself.
    auto* button = qobject_cast<QPushButton*>(widget);
    if (button && !button->autoDefault() && IsReturn(key)) {
        if (key->isAutoRepeat())
            return true; // Space does not repeat a click either
        // After the checks already on their way: a field left just before
        // (Tab, Return) is checked first, and a failure takes the focus back
        // from the button, which then does nothing, as a refused click.
        QMetaObject::invokeMethod(
            button,
            [button = QPointer<QPushButton>(button)] {
                if (button && button == QApplication::focusWidget() && button->isEnabled() &&
                    button->isVisible() && !QApplication::activeModalWidget())
                    button->click();
            },
            Qt::QueuedConnection);
        return true;
    }
    return false;
}
