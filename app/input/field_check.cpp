#include "app/input/field_check.h"

#include "app/input/field_text.h"
#include "app/input/number_text.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

namespace {

bool FieldPasses(const QLineEdit* edit, const korvale::FieldGroup& group) {
    const std::string text = ReadFieldText(edit, group.bufferSize);
    return !text.empty() && korvale::IsNumberInRange(text, group.min, group.max);
}

// Watches one edit box for the triggers of its check.
class FieldCheck : public QObject {
  public:
    FieldCheck(FieldChecker& checker, QLineEdit* edit, const korvale::FieldGroup& group, int triggers)
        : QObject(edit), checker_(checker), edit_(edit), group_(group), triggers_(triggers) {
        edit->installEventFilter(this);
        if (triggers & CheckOnChange)
            connect(edit, &QLineEdit::textChanged, this, &FieldCheck::textChanged);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_)
            return false;
        if (event->type() == QEvent::FocusOut && (triggers_ & CheckOnLeave)) {
            // Another window taking the activation (the warning box itself, a
            // menu) does not mean the user left the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                !checker_.reportingFailure())
                schedule();
        } else if (event->type() == QEvent::KeyPress && (triggers_ & CheckOnEnter)) {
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
    korvale::FieldGroup group_;
    int triggers_;
    bool pending_ = false;
};

} // namespace

FieldChecker::FieldChecker(QWidget* window) : QObject(window), window_(window) {}

void FieldChecker::attach(QLineEdit* edit, const korvale::FieldGroup& group, int triggers) {
    new FieldCheck(*this, edit, group, triggers);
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
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(korvale::ErrorCaption),
                    QString::fromUtf8(group.message), QMessageBox::Ok, window_);
    box.exec();

    // Without a window manager nobody hands the activation back to the main
    // window when the box closes, and the focus would land nowhere: ask the
    // platform, and make the window active for the widgets at once.
    window_->activateWindow();
    QApplication::setActiveWindow(window_);
    // A field on a page that is no longer shown cannot take the focus.
    if (field && field->isVisible() && field->isEnabled()) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    reportingFailure_ = false;
}
