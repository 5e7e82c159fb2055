#include "ui/input/field_check.h"

#include "core/pages/controls.h"
#include "core/pages/field_rule.h"
#include "ui/error_box.h"
#include "ui/window_activation.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QWindow>

namespace {

bool FieldPasses(const QLineEdit* edit, const korvale::FieldGroup& group) {
    return korvale::FieldTextPasses(edit->text().toStdString(), group);
}

// Watches one edit box for the triggers of its check.
class FieldCheck : public QObject {
  public:
    FieldCheck(FieldChecker& checker, QLineEdit* edit, const korvale::FieldGroup& group, unsigned triggers)
        : QObject(edit), checker_(checker), edit_(edit), group_(group), triggers_(triggers) {
        edit->installEventFilter(this);
        if (triggers & korvale::CheckOnChange)
            connect(edit, &QLineEdit::textChanged, this, &FieldCheck::textChanged);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_)
            return false;
        if (event->type() == QEvent::FocusOut && (triggers_ & korvale::CheckOnLeave)) {
            // Another window taking the activation (the warning box itself, a
            // menu) does not mean the user left the field, nor does the menu
            // bar taking the keyboard: the focus comes back when it closes.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                reason != Qt::MenuBarFocusReason && !checker_.reportingFailure())
                schedule();
        } else if (event->type() == QEvent::KeyPress && (triggers_ & korvale::CheckOnEnter)) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                schedule();
        }
        return false; // the edit box still gets every event, Enter included
    }

  private:
    void textChanged() {
        if (checker_.reportingFailure())
            return;
        // A valid text recalculates at once, so each step of the spinner shows
        // its result immediately; a failure is reported once the change is done.
        if (FieldPasses(edit_, group_))
            checker_.check(edit_, group_);
        else
            schedule();
    }

    // The check runs after the event that triggered it is finished: a warning
    // box opened inside a focus change or a key press would have the edit
    // box's own handling of that event undo the selection made afterwards.
    void schedule() {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pending_ = false;
                checker_.check(edit_, group_);
            },
            Qt::QueuedConnection);
    }

    FieldChecker& checker_;
    QLineEdit* edit_;
    const korvale::FieldGroup& group_;
    unsigned triggers_;
    bool pending_ = false;
};

// The widget a mouse press on `widget` gives the focus to, as Qt chooses it:
// the first enabled widget up the parents that takes focus by click; none
// when the press leaves the focus where it is.
QWidget* ClickFocusTarget(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        QWidget* proxy = w;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) && (proxy->focusPolicy() & Qt::ClickFocus))
            return proxy;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Whether the wheel turns the page of `bar`: as the tab bar does it, a step
// up (or left) to the tab before, down (or right) to the one after, skipping
// tabs that are off; nothing at either end.
bool WheelTurnsPage(const QTabBar& bar, const QWheelEvent& wheel) {
    if (!bar.isEnabled() || !bar.style()->styleHint(QStyle::SH_TabBar_AllowWheelScrolling, nullptr, &bar))
        return false;
    const QPoint angle = wheel.angleDelta();
    const int delta = qAbs(angle.y()) >= qAbs(angle.x()) ? angle.y() : angle.x();
    if (delta == 0)
        return false;
    const int step = delta > 0 ? -1 : 1;
    for (int tab = bar.currentIndex() + step; tab >= 0 && tab < bar.count(); tab += step)
        if (bar.isTabEnabled(tab) && bar.isTabVisible(tab))
            return true;
    return false;
}

// The page control whose page holds `widget`, if any.
QTabWidget* PagesAround(QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            return tabs;
    return nullptr;
}

} // namespace

void ShowFieldFault(const korvale::FieldFault& fault, QLineEdit* field, QWidget* owner) {
    ShowWarning(QString::fromStdString(fault.message), owner);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

FieldChecker::FieldChecker(QWidget* window) : QObject(window), window_(window) {
    // The check of the field being left must come before the control that
    // takes the focus acts, so presses and shortcuts are seen before any widget.
    qApp->installEventFilter(this);
}

void FieldChecker::attach(QLineEdit* edit) {
    const korvale::Control& row = korvale::ControlNamed(edit->objectName().toStdString());
    new FieldCheck(*this, edit, *row.group, row.checks);
    if (row.checks & korvale::CheckOnLeave) {
        leaveChecked_.insert(edit, row.group);
        connect(edit, &QObject::destroyed, this, [this, edit] { leaveChecked_.remove(edit); });
    }
}

bool FieldChecker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Presses reach the main window's window before any of its widgets,
        // and before Qt moves the focus for them.
        if (watched->isWindowType() && watched == window_->windowHandle()) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The same button pressed again: the refused press's release was lost.
            if (mouse->button() == refusedButton_)
                refusedButton_ = Qt::NoButton;
            const QPoint at = mouse->position().toPoint();
            QWidget* pressed = window_->childAt(at);
            if (qobject_cast<QMenuBar*>(pressed))
                break;
            QWidget* next = ClickFocusTarget(pressed);
            if (auto* tabs = qobject_cast<QTabBar*>(pressed); tabs && !next) {
                // A tab takes no focus, but another page hides the field.
                const int tab = tabs->tabAt(tabs->mapFrom(window_, at));
                if (tab >= 0 && tab != tabs->currentIndex())
                    next = tabs;
            }
            if (!mayLeaveFieldFor(next)) {
                // The warning was open in between: a release that came
                // meanwhile went to the blocked window and is gone. Only a
                // button still held has its release to come.
                if (QGuiApplication::mouseButtons() & mouse->button())
                    refusedButton_ = mouse->button();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        // The press that was refused has no release either.
        if (refusedButton_ != Qt::NoButton && watched->isWindowType() && watched == window_->windowHandle() &&
            static_cast<QMouseEvent*>(event)->button() == refusedButton_) {
            refusedButton_ = Qt::NoButton;
            return true;
        }
        break;
    case QEvent::Wheel:
        // The wheel over the tabs turns the page as a click on a tab does,
        // without moving the focus: the field is left all the same.
        if (auto* bar = qobject_cast<QTabBar*>(watched);
            bar && bar->window() == window_ && WheelTurnsPage(*bar, *static_cast<QWheelEvent*>(event)))
            if (!mayLeaveFieldFor(bar))
                return true;
        break;
    case QEvent::KeyPress:
        // Ctrl+Tab turns the page, which hides the field as surely as a click
        // on another tab does.
        if (auto* field = qobject_cast<QLineEdit*>(watched); field && field == QApplication::focusWidget()) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool pageKey = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                                 (key->modifiers() & Qt::ControlModifier);
            if (pageKey)
                if (QTabWidget* tabs = PagesAround(field); tabs && !mayLeaveFieldFor(tabs))
                    return true;
        }
        break;
    case QEvent::Shortcut:
        // An access key (&Save) moves the focus to its control and acts; the
        // menu bar's keys only open a menu, which is not leaving the field.
        if (auto* target = qobject_cast<QWidget*>(watched);
            target && target->window() == window_ && !qobject_cast<QMenuBar*>(target))
            return !mayLeaveFieldFor(target);
        break;
    default:
        break;
    }
    return false;
}

bool FieldChecker::mayLeaveFieldFor(QWidget* next) {
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!next || !field || next == field || reportingFailure_)
        return true;
    const auto group = leaveChecked_.constFind(field);
    if (group == leaveChecked_.constEnd() || field->window() != window_)
        return true;
    if (FieldPasses(field, **group))
        return true;
    check(field, **group);
    return false;
}

void FieldChecker::check(QLineEdit* edit, const korvale::FieldGroup& group) {
    if (reportingFailure_)
        return;
    if (FieldPasses(edit, group)) {
        if (group.recalc)
            emit recalculationWanted();
        return;
    }

    reportingFailure_ = true;
    const QPointer<QLineEdit> field(edit);
    ShowWarning(QString::fromUtf8(group.message), window_);

    ReactivateWindow(window_);
    // A field on a page that is no longer shown cannot take the focus.
    if (field && field->isVisible() && field->isEnabled()) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    reportingFailure_ = false;
}
