#pragma once
// The check of a numeric field against its field group: run when the user
// leaves the field, presses Enter in it or changes its text, as the field's
// row in the core asks, and judged by the core's rule. A failure warns, puts
// the focus back and selects the text; a pass on the parameter calculation
// page asks for that page to be recalculated.

#include "core/text/field_widths.h"

#include <QHash>
#include <QObject>

class QLineEdit;
class QWidget;
namespace korvale {
struct FieldFault;
}

// A fault the core found among a page's fields before an action: its
// warning, then that field again with its text selected, so that typing replaces it.
void ShowFieldFault(const korvale::FieldFault& fault, QLineEdit* field, QWidget* owner);

class FieldChecker : public QObject {
    Q_OBJECT
  public:
    // Warnings are owned by `window`, the main window.
    explicit FieldChecker(QWidget* window);

    // Checks `edit` from now on against the group and on the occasions its
    // row names; the row is the one of the edit's object name.
    void attach(QLineEdit* edit);
    // Checks `edit` now.
    void check(QLineEdit* edit, const korvale::FieldGroup& group);
    // True while a failed check shows its warning and puts the focus back.
    bool reportingFailure() const { return reportingFailure_; }

  signals:
    // A field of a group that recalculates passed its check.
    void recalculationWanted();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Checks the focused field before the focus goes to `next`; false when it
    // failed and the focus stays in the field.
    bool mayLeaveFieldFor(QWidget* next);

    QWidget* window_;
    QHash<QLineEdit*, const korvale::FieldGroup*> leaveChecked_;
    // The button of a refused press whose release is still to come: that
    // release, and no other, is swallowed.
    Qt::MouseButton refusedButton_ = Qt::NoButton;
    // Focus moves while a failure is reported are the program's, not the
    // user's leaving a field, so they must not start checks of their own:
    // otherwise two invalid fields would take the focus from each other for
    // ever, each warning in turn.
    bool reportingFailure_ = false;
};
