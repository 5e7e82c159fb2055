#pragma once
// What the window shows while an action runs: the busy cursor over the whole
// application, and the action's own button disabled. Both end with the
// object, so that no early return can leave them behind.

#include <QAbstractButton>
#include <QApplication>

class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Disables `button` for its lifetime. The button keeps the focus it had:
// disabling a focused widget would hand the focus to the next control, where
// one key press (Space, an arrow) could misuse it.
class DisabledWhileBusy {
  public:
    explicit DisabledWhileBusy(QAbstractButton* button) : button_(button), hadFocus_(button->hasFocus()) {
        if (hadFocus_)
            button_->clearFocus();
        button_->setEnabled(false);
        button_->repaint();
    }
    ~DisabledWhileBusy() {
        button_->setEnabled(enableAfterwards_);
        if (hadFocus_ && enableAfterwards_)
            button_->setFocus(Qt::OtherFocusReason);
    }
    // Whether the button comes back enabled (by default it does).
    void enableAfterwards(bool enable) { enableAfterwards_ = enable; }
    // Delivers the input that came while the action ran, the button still
    // off: a click on it queued meanwhile finds it disabled and is dropped,
    // as a click during the action would be, instead of starting the action
    // again once it is back. Other input acts as it would have afterwards.
    void deliverQueuedInput() const {
        // Twice: the window system's events are read first, then handed on.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    DisabledWhileBusy(const DisabledWhileBusy&) = delete;
    DisabledWhileBusy& operator=(const DisabledWhileBusy&) = delete;

  private:
    QAbstractButton* button_;
    bool hadFocus_;
    bool enableAfterwards_ = true;
};
