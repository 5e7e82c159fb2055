#include "ui_support.h"

#include "app/main_window.h"
#include "app/startup.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

std::unique_ptr<MainWindow> MakeMainWindow() {
    PrepareApplication();
    auto main = std::make_unique<MainWindow>();
    main->show();
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main.get()))
        qWarning("main window did not become active");
    // The tests find every page's controls by name.
    if (!QTest::qWaitFor([&] { return main->pageControlsBuilt(); }))
        qFatal("the pages' controls were not built after the first paint");
    return main;
}

void SelectSpecies(MainWindow& main, int row) {
    QListWidget* list = main.speciesList();
    QListWidgetItem* item = list->item(row);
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
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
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
    QStringList buttons;
    QAbstractButton* answer = nullptr;
    for (QAbstractButton* button : box->buttons()) {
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
            ++opened_;
            dialog->reject();
        }
    });
    timer_.start();
}
