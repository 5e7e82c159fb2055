#include "ui_support.h"

#include "app/main_window.h"
#include "app/startup.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

// The caller owns the window. A window that stays inactive only draws a warning, whereas controls
// that are still not built when the wait ends abort the run.
std::unique_ptr<MainWindow> MakeMainWindow(const QString& storePath) {
    PrepareApplication();
    auto main = std::make_unique<MainWindow>(storePath);
    main->show();
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main.get()))
        qWarning("main window did not become active");
    // The tests find every page's controls by name.
    if (!QTest::qWaitFor([&] { return main->pageControlsBuilt(); }))
        qFatal("the pages' controls were not built after the first paint");
    return main;
}

// The row must exist, so a -1 from SpeciesRowNamed has to be caught before it gets here.
void SelectSpecies(MainWindow& main, int row) {
    QListWidget* list = main.speciesList();
    QListWidgetItem* item = list->item(row);
    // The item's rectangle depends on the scroll position, so scrolling comes before the click
    // point is computed.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

int SpeciesRowNamed(MainWindow& main, const QString& name) {
    for (int row = 0; row < main.speciesList()->count(); ++row)
        if (main.speciesList()->item(row)->text() == name)
            return row;
    return -1;
}

void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    // Typing an empty string sends no key at all and would leave the selected text in place;
    // Delete clears it.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

QString ToolTipAt(QAbstractItemView* list, QPoint at) {
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    // The event is delivered synchronously, so the view has handled it by the time the tip is
    // read.
    QApplication::sendEvent(list->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Reads column 0 of the top-level rows from the model, so rows scrolled out of view are included.
QStringList Rows(const QAbstractItemView* list) {
    QStringList rows;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        rows << list->model()->index(row, 0).data().toString();
    return rows;
}

QPoint RowPoint(QAbstractItemView* list, int row) {
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    // A row just added is laid out by the list a moment later.
    if (!QTest::qWaitFor([&] { return list->visualRect(index).isValid(); }))
        qWarning("row %d of %s was never laid out", row, qPrintable(list->objectName()));
    const QRect rect = list->visualRect(index);
    // With a row spanning x 0 to 599 in a viewport 200 wide, the row's centre is 299, out of view,
    // so 100 is used.
    return {std::min(rect.center().x(), list->viewport()->width() / 2), rect.center().y()};
}

void ClickRow(QAbstractItemView* list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
    // A click through the window system arrives later: the row is chosen first.
    if (!QTest::qWaitFor([&] { return list->currentIndex().row() == row; }))
        qWarning("row %d of %s was not chosen by its click", row, qPrintable(list->objectName()));
}

void ChooseForRow(QAbstractItemView* list, int row, const QString& caption,
                  const std::function<void(QDialog*)>& inDialog) {
    // The timer works in two phases: until this is true it looks for the context menu, afterwards
    // for the modal dialog.
    bool chosen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!chosen) {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            for (QAction* action : menu->actions())
                if (action->text() == caption && action->isEnabled())
                    menu->setActiveAction(action);
            // Without an enabled action of that caption, and with no other action active, this
            // stays false: Escape closes the menu, polling ends and inDialog is not called.
            chosen = menu->activeAction() != nullptr;
            // Later, from the loop: the command opens a modal dialog, and this
            // timer must be free to fire again while it is open.
            const Qt::Key key = chosen ? Qt::Key_Return : Qt::Key_Escape;
            QTimer::singleShot(0, menu, [menu, key] { QTest::keyClick(menu, key); });
            if (!chosen)
                poll.stop();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the callback, which may run an event loop itself; a further tick would
        // hand it the same dialog again.
        poll.stop();
        inDialog(dialog);
    });
    ClickRow(list, row);
    const QPoint at = RowPoint(list, row);
    // Started before the event is sent, because handling that event may not return until the menu
    // and dialog are closed.
    poll.start();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    // The timer's lambda refers to this function's locals, and the timer is destroyed with them on
    // return, even when this check fails.
    QTRY_VERIFY(!poll.isActive());
}

QStringList ChooseFromContextMenu(QAbstractItemView* list, QPoint at, const QString& caption) {
    QStringList offered;
    QTimer poll;
    poll.setInterval(10);
    // Each menu is answered until it starts to close: a menu still coming up
    // (on a slow machine) may let a key pass. Where the platform also opens one
    // for the right click, any menu after the one that chose closes unanswered.
    QPointer<QMenu> current;
    bool closing = false, chosen = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        if (menu != current) {
            current = menu;
            closing = false;
            QObject::connect(menu, &QMenu::aboutToHide, [&, menu] {
                closing = true;
                chosen = chosen || (menu->activeAction() && menu->activeAction()->text() == caption);
            });
            if (!chosen)
                for (QAction* action : menu->actions()) {
                    if (action->isSeparator()) {
                        offered << QStringLiteral("-");
                        continue;
                    }
                    offered << action->text() + (action->shortcut().isEmpty()
                                                     ? QString()
                                                     : QLatin1Char('\t') + action->shortcut().toString());
                }
        }
        if (closing)
            return;
        if (!chosen)
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->text() == caption)
                    menu->setActiveAction(action);
        QTest::keyClick(menu, !chosen && menu->activeAction() ? Qt::Key_Return : Qt::Key_Escape);
    });
    poll.start();
    // A right-click selects the row under it, then the platform asks for the menu.
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    return offered;
}

MessageBoxCatcher::MessageBoxCatcher() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

MessageBoxCatcher::~MessageBoxCatcher() {
    timer_.stop();
}

void MessageBoxCatcher::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // buttons() groups them by role; the player reads them as laid out.
    QList<QAbstractButton*> laidOut = box->buttons();
    std::stable_sort(laidOut.begin(), laidOut.end(), [box](QAbstractButton* a, QAbstractButton* b) {
        return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
    });
    QStringList buttons;
    QAbstractButton* answer = nullptr;
    for (QAbstractButton* button : laidOut) {
        buttons << button->text();
        if (!answer_.isEmpty() && button->text() == answer_)
            answer = button;
    }
    seen_.push_back({box->text(), box->windowTitle(), box->icon(), box->parentWidget(), box->textFormat(),
                     buttons, box->informativeText()});
    if (answer)
        answer->click();
    else if (QAbstractButton* button = box->defaultButton())
        button->click();
    else if (QAbstractButton* escape = box->escapeButton())
        escape->click();
    else
        box->done(0);
}

FileDialogCatcher::FileDialogCatcher() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            // Rejecting hides the dialog, so the next tick does not count it a second time.
            ++opened_;
            dialog->reject();
        }
    });
    timer_.start();
}
