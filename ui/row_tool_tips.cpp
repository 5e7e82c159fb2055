/*
 * Shows a tip worked out per row by filtering the view's tool tip events. Returning false lets an
 * event go on to the view's usual handling, which happens off the rows and for rows with an empty
 * text.
 */
#include "ui/row_tool_tips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

namespace {

class RowToolTipFilter : public QObject {
  public:
    RowToolTipFilter(QAbstractItemView* view, RowToolTipText textOf)
        : QObject(view), view_(view), textOf_(std::move(textOf)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex row = view_->indexAt(help->pos());
        const QString text = row.isValid() ? textOf_(row) : QString();
        if (text.isEmpty())
            return false;
        // Tied to the row's rectangle, so that moving onto the next row shows the next text.
        QToolTip::showText(help->globalPos(), text, view_->viewport(), view_->visualRect(row));
        return true;
    }

  private:
    QAbstractItemView* view_;
    RowToolTipText textOf_;
};

} // namespace

void SetRowToolTips(QAbstractItemView* view, RowToolTipText textOf) {
    // The filter sits on the viewport because tool tip positions arrive in its coordinates, the
    // ones indexAt expects. The view, as parent, deletes it.
    view->viewport()->installEventFilter(new RowToolTipFilter(view, std::move(textOf)));
}
