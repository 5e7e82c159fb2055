// The window under a person's hands: a failed field stops the action that
// would leave it, the menus open from the keyboard, the focus stays where the
// person is, and the species selection holds.
//
// Mouse events go through the window system, as a person's clicks do, so the
// window sees them before Qt hands them and the focus to a widget.
#define QTEST_QPA_MOUSE_HANDLING
#include "ui_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

const QString KotaiMessage = QStringLiteral("個体値は数値の0～15を入力してください");
const QString ParamMessage = QStringLiteral("パラメータは数値の1～999を入力してください");

int RowCount(QAbstractItemView* list) {
    return list->model()->rowCount();
}

// Everything a click or key might change, to be compared before and after.
struct WindowState {
    QStringList species;
    int selectedRow = -1;
    int sortOrder = 0;
    int checkRows = 0;
    int checkProgress = 0;
    int programRows = 0;
    int observations = 0;
    QString attackParameter;
    friend bool operator==(const WindowState&, const WindowState&) = default;
};

WindowState StateOf(MainWindow& main) {
    WindowState s;
    for (int i = 0; i < main.speciesList()->count(); ++i)
        s.species << main.speciesList()->item(i)->text();
    s.selectedRow = main.catalogue().selectedRow();
    s.sortOrder = main.catalogue().sortOrder();
    s.checkRows = RowCount(Control<QAbstractItemView>(main, "checkResultList"));
    s.checkProgress = Control<QProgressBar>(main, "checkProgressBar")->value();
    s.programRows = RowCount(Control<QAbstractItemView>(main, "programResultList"));
    s.observations = Control<QListWidget>(main, "observationList")->count();
    s.attackParameter = Control<QLabel>(main, "attackParameterLabel")->text();
    return s;
}

void ClickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void ClickButton(MainWindow& main, const char* name) {
    auto* button = Control<QAbstractButton>(main, name);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace

class InteractionTest : public QObject {
    Q_OBJECT
  private slots:
    // Each row: a field holding a failed value has the focus, then the person
    // clicks another control or presses its access key.
    void failedFieldStopsTheActionThatLeavesIt_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("action");
        QTest::newRow("kotai 16, &Save clicked") << 0 << "attackKotaiEdit"
                                                 << "16" << KotaiMessage << "exportButton";
        QTest::newRow("kotai 16, Alt+S") << 0 << "attackKotaiEdit"
                                         << "16" << KotaiMessage << "Alt+S";
        QTest::newRow("kotai 16, sort order clicked") << 0 << "attackKotaiEdit"
                                                      << "16" << KotaiMessage << "sortOrderButton1";
        QTest::newRow("kotai 16, another species clicked") << 0 << "attackKotaiEdit"
                                                           << "16" << KotaiMessage << "species";
        QTest::newRow("HP 0, check started") << 1 << "checkHpEdit"
                                             << "0" << ParamMessage << "startCheckButton";
        QTest::newRow("HP 0, observation added") << 2 << "observationHpEdit"
                                                 << "0" << ParamMessage << "addObservationButton";
    }
    void failedFieldStopsTheActionThatLeavesIt() {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, action);
        auto main = MakeMainWindow();
        ClickRow(main->speciesList(), 0);
        main->pageTabs()->setCurrentIndex(page);
        auto* edit = Control<QLineEdit>(*main, field.toLatin1().constData());
        TypeInto(edit, text);
        const WindowState before = StateOf(*main);

        MessageBoxCatcher boxes;
        FileDialogCatcher dialogs;
        if (action == "species")
            ClickRow(main->speciesList(), 2);
        else if (action == "Alt+S")
            QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
        else
            ClickButton(*main, action.toLatin1().constData());
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QTest::qWait(200); // an animated click or a queued action would have run by now

        QCOMPARE(boxes.seen()[0].text, message);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(dialogs.opened(), 0);
        QCOMPARE(StateOf(*main), before);
        QCOMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->selectedText(), text);
    }

    // The same clicks with valid fields do act: the guard above stops only a failed field.
    void passedFieldLetsTheActionRun() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        TypeInto(Control<QLineEdit>(*main, "attackKotaiEdit"), "7");
        ClickRow(main->speciesList(), 2);
        QCOMPARE(main->catalogue().selectedRow(), 2);
        ClickButton(*main, "sortOrderButton1");
        QCOMPARE(main->catalogue().sortOrder(), 1);
        QTest::qWait(50);
        QVERIFY(boxes.seen().empty());
    }

    void menusOpenFromTheKeyboardWithoutCheckingTheField_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+F") << int(Qt::Key_F) << "fileMenu";
        QTest::newRow("Alt+D") << int(Qt::Key_D) << "valueMenu";
        QTest::newRow("Alt+H") << int(Qt::Key_H) << "helpMenu";
    }
    void menusOpenFromTheKeyboardWithoutCheckingTheField() {
        QFETCH(int, key);
        QFETCH(QString, menu);
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        auto* edit = Control<QLineEdit>(*main, "attackKotaiEdit");
        TypeInto(edit, "16");
        QTest::keyClick(edit, Qt::Key(key), Qt::AltModifier);
        auto* opened = Control<QMenu>(*main, menu.toLatin1().constData());
        QTRY_VERIFY(opened->isVisible());
        QTest::qWait(50);
        QVERIFY(boxes.seen().empty());
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
        QTest::qWait(50);
        QVERIFY(boxes.seen().empty());
    }

    // A start button that disables itself while it works gets the focus back
    // afterwards, instead of leaving it on a neighbour that one key would misuse.
    void focusReturnsToTheButtonThatWorked() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        ClickRow(main->speciesList(), 0);

        main->pageTabs()->setCurrentIndex(1);
        ClickButton(*main, "startCheckButton");
        QTRY_VERIFY(Control<QPushButton>(*main, "startCheckButton")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(*main, "startCheckButton"));

        main->pageTabs()->setCurrentIndex(2);
        ClickButton(*main, "addObservationButton");
        ClickButton(*main, "startProgramCheckButton");
        QTRY_VERIFY(Control<QPushButton>(*main, "startProgramCheckButton")->isEnabled());
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(*main, "startProgramCheckButton"));

        main->pageTabs()->setCurrentIndex(3);
        ClickButton(*main, "addDefeatButton");
        ClickButton(*main, "sumDefeatsButton");
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(*main, "sumDefeatsButton"));
        // One Space now sums again; it adds no defeat row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(Control<QListWidget>(*main, "defeatList")->count(), 1);
        QVERIFY(boxes.seen().empty());
    }

    void speciesSelectionHolds_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("Ctrl+click on the selected row") << "ctrl-click";
        QTest::newRow("Ctrl+Space on the selected row") << "ctrl-space";
        QTest::newRow("click below the last row") << "below";
    }
    void speciesSelectionHolds() {
        QFETCH(QString, gesture);
        auto main = MakeMainWindow();
        QListWidget* list = main->speciesList();
        ClickRow(list, 1);
        const QString caption = main->graph()->title();
        const QRect row = list->visualItemRect(list->item(1));
        if (gesture == "ctrl-click")
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
        else if (gesture == "ctrl-space")
            QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(row.center().x(), list->viewport()->height() - 3));
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(main->catalogue().selectedRow(), 1);
        QCOMPARE(main->graph()->title(), caption);
    }

    void downSelectsTheFirstRowWhenNoneIsSelected() {
        auto main = MakeMainWindow();
        QListWidget* list = main->speciesList();
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(main->catalogue().selectedRow(), 0);

        // After a re-sort too.
        ClickButton(*main, "sortOrderButton2");
        QCOMPARE(main->catalogue().selectedRow(), -1);
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(main->catalogue().selectedRow(), 0);
    }
};

QTEST_MAIN(InteractionTest)
#include "interaction_test.moc"
