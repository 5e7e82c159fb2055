// The window under a person's hands: a failed field stops the action that
// would leave it, the menus open from the keyboard, the focus stays where the
// person is, and the species selection holds.
//
// Mouse events go through the window system, as a person's clicks do, so the
// window sees them before Qt hands them and the focus to a widget.
#define QTEST_QPA_MOUSE_HANDLING
#include "ui_support.h"

#include "ui/up_down.h"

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
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

namespace {

const QString KotaiMessage = QString::fromUtf8(korvale::FieldGroups::Kotai.message);
const QString ParamMessage = QString::fromUtf8(korvale::FieldGroups::ObservedParam.message);

// Counts through the model, so that views of different classes can be asked in the same way.
int RowCount(QAbstractItemView* list) {
    return list->model()->rowCount();
}

// Everything a click or key might change, to be compared before and after.
struct WindowState {
    // The texts in display order: a re-sort shows here even when the number of rows stays the
    // same.
    QStringList species;
    // -1 means that no species is selected.
    int selectedRow = -1;
    int sortOrder = 0;
    int checkRows = 0;
    int checkProgress = 0;
    int programRows = 0;
    int observations = 0;
    int defeats = 0;
    bool shiny = false;
    QString attackParameter;
    // Compares member by member, so a new field joins the before-and-after checks by itself,
    // provided that StateOf fills it. A field left out there would compare equal every time.
    friend bool operator==(const WindowState&, const WindowState&) = default;
};

WindowState StateOf(MainWindow& main) {
    WindowState s;
    for (int i = 0; i < main.speciesList()->count(); ++i)
        s.species << main.speciesList()->item(i)->text();
    s.selectedRow = main.catalogue().selectedRow();
    s.sortOrder = static_cast<int>(main.catalogue().sortOrder());
    s.checkRows = RowCount(Control<QAbstractItemView>(main, "checkResultList"));
    s.checkProgress = Control<QProgressBar>(main, "checkProgressBar")->value();
    s.programRows = RowCount(Control<QAbstractItemView>(main, "programResultList"));
    s.observations = RowCount(Control<QAbstractItemView>(main, "observationList"));
    s.defeats = RowCount(Control<QAbstractItemView>(main, "defeatList"));
    s.shiny = Control<QAbstractButton>(main, "shinyCheckBox")->isChecked();
    s.attackParameter = Control<QLabel>(main, "attackParameterLabel")->text();
    return s;
}

// Item rectangles are in viewport coordinates, so the click goes to the viewport and not to the
// list itself. The row has to be scrolled into view for the click to hit it.
void ClickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void ClickButton(MainWindow& main, const char* name) {
    auto* button = Control<QAbstractButton>(main, name);
    // Six pixels from the left edge lies on the box of a check box. The middle of a wide check box
    // can lie beyond its caption, where a click does nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Where a person clicks a button: its caption, or a check box's box.
// One notch of a mouse wheel (120 down is negative) at `at` of `widget`,
// given to the main window as the window system gives it.
void TurnWheel(MainWindow& main, QWidget* widget, QPoint at, int angle) {
    // The event goes to the window, which then looks for the widget under the point, so the
    // position has to be in the main window's coordinates.
    const QPointF local = widget->mapTo(&main, at);
    QWheelEvent wheel(local, widget->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(main.windowHandle(), &wheel);
}

// The same spot that ClickButton uses, for tests that send press and release as two separate
// events.
QPoint ClickPoint(QWidget* button) {
    return QPoint(6, button->height() / 2);
}

// Answers each warning with Return, as a person does, after running
// `meanwhile` while it is still open; records the texts.
class WarningAnswerer {
  public:
    // The program waits in the warning's own event loop, so the test cannot answer it with a next
    // statement. The timer fires inside that loop and answers from there.
    explicit WarningAnswerer(std::function<void()> meanwhile = {}) : meanwhile_(std::move(meanwhile)) {
        timer_.setInterval(10);
        // The lambda captures this object, but the timer is a member and its connection ends with
        // it, so no tick can come after destruction.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box that is not on the screen yet is left for a later tick.
            if (!box || !box->isVisible())
                return;
            // The text is taken first, because the Return below may close the box and destroy it.
            seen_ << box->text();
            // Runs before the Return, so whatever it sends arrives while the box is still modal.
            if (meanwhile_)
                meanwhile_();
            QTest::keyClick(box, Qt::Key_Return);
        });
        timer_.start();
    }
    const QStringList& seen() const { return seen_; }

  private:
    std::function<void()> meanwhile_;
    QTimer timer_;
    QStringList seen_;
};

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
        // Holds the object name of a button to click, or one of two special words, "species" and
        // "Alt+S", which the test handles apart.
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
        // Gives the window something to lose: a click on row 2 that got through would change the
        // selected row from 0 to 2.
        ClickRow(main->speciesList(), 0);
        main->pageTabs()->setCurrentIndex(page);
        auto* edit = Control<QLineEdit>(*main, field.toLatin1().constData());
        TypeInto(edit, text);
        // Taken after typing and before the action, so what the typing itself changed does not
        // count as a difference.
        const WindowState before = StateOf(*main);

        MessageBoxCatcher boxes;
        FileDialogCatcher dialogs;
        if (action == "species")
            ClickRow(main->speciesList(), 2);
        else if (action == "Alt+S")
            QTest::keyClick(edit, Qt::Key_S, Qt::AltModifier);
        else
            ClickButton(*main, action.toLatin1().constData());
        // Runs the event loop until the warning is there, so one that opens later than the click
        // still counts.
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QTest::qWait(200); // an animated click or a queued action would have run by now

        QCOMPARE(boxes.seen()[0].text, message);
        // Counted a second time after the wait, because the focus moves again when a box closes
        // and could bring up another warning.
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(dialogs.opened(), 0);
        QCOMPARE(StateOf(*main), before);
        QCOMPARE(QApplication::focusWidget(), edit);
        // The failed text comes back selected, so the next digit typed replaces it.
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
        QCOMPARE(static_cast<int>(main->catalogue().sortOrder()), 1);
        QTest::qWait(50);
        QVERIFY(boxes.seen().empty());
    }

    void menusOpenFromTheKeyboardWithoutCheckingTheField_data() {
        // QFETCH needs exactly the type of the column, so the key travels as an int and is cast
        // back to Qt::Key in the test.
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
        // A value that fails on leaving the field. No warning below therefore means that opening a
        // menu does not count as leaving.
        TypeInto(edit, "16");
        QTest::keyClick(edit, Qt::Key(key), Qt::AltModifier);
        auto* opened = Control<QMenu>(*main, menu.toLatin1().constData());
        QTRY_VERIFY(opened->isVisible());
        QTest::qWait(50);
        QVERIFY(boxes.seen().empty());
        QTest::keyClick(opened, Qt::Key_Escape);
        QTRY_VERIFY(!opened->isVisible());
        QTest::qWait(50);
        // Closing the menu gives the focus back to the field, a second moment at which a check
        // could start, so the boxes are counted again.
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
        // The button is enabled again when its work is done; before that the focus cannot be back
        // on it.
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
        // Summing is finished when the click returns, so the focus is compared without waiting.
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(*main, "sumDefeatsButton"));
        // One Space now sums again; it adds no defeat row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        // One click made one row. Had the Space reached the add button, there would be 2.
        QCOMPARE(RowCount(Control<QAbstractItemView>(*main, "defeatList")), 1);
        QVERIFY(boxes.seen().empty());
    }

    // A refused click's own release is swallowed, whether it comes while the
    // warning is open (as on a screen, where the person lets go at once) or
    // after it closed; the next click, once the field is right, acts at once.
    void clickAfterARefusedClickActs_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("control");
        // Tells which of the two moments sends the release: from inside the open warning, or after
        // it was answered.
        QTest::addColumn<bool>("releaseWhileWarned");
        struct Case {
            const char* name;
            int page;
            const char* field;
            const char* bad;
            const char* good;
            const char* control;
        };
        // The good values, 15 and 999, are the top of their ranges, so the second click also shows
        // that the upper limit itself is accepted.
        const Case cases[] = {
            {"追加 >", 2, "observationHpEdit", "0", "999", "addObservationButton"},
            {"&Save", 0, "attackKotaiEdit", "16", "15", "exportButton"},
            {"光るケルナド", 1, "checkHpEdit", "0", "999", "shinyCheckBox"},
            {"チェック開始", 1, "checkHpEdit", "0", "999", "startCheckButton"},
        };
        // Four controls and two release moments make eight rows, with names such as "&Save,
        // released while warned".
        for (const Case& c : cases)
            for (bool during : {true, false})
                QTest::addRow("%s, released %s", c.name, during ? "while warned" : "after the warning")
                    << c.page << c.field << c.bad << c.good << c.control << during;
    }
    void clickAfterARefusedClickActs() {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, bad);
        QFETCH(QString, good);
        QFETCH(QString, control);
        QFETCH(bool, releaseWhileWarned);
        auto main = MakeMainWindow();
        ClickRow(main->speciesList(), 0);
        main->pageTabs()->setCurrentIndex(page);
        auto* edit = Control<QLineEdit>(*main, field.toLatin1().constData());
        auto* button = Control<QAbstractButton>(*main, control.toLatin1().constData());
        TypeInto(edit, bad);
        FileDialogCatcher dialogs;
        // This runs during the mousePress below, while the warning is open, so the locals it
        // captures by reference are still alive.
        WarningAnswerer warnings([&] {
            if (releaseWhileWarned)
                QTest::mouseRelease(button, Qt::LeftButton, {}, ClickPoint(button));
        });

        QTest::mousePress(button, Qt::LeftButton, {}, ClickPoint(button));
        // The press returns after the warning was shown and answered within it, so the count is
        // already final here.
        QCOMPARE(warnings.seen().size(), 1);
        // One release follows the press in either case. Without it the next click would begin with
        // the mouse button still held down.
        if (!releaseWhileWarned)
            QTest::mouseRelease(button, Qt::LeftButton, {}, ClickPoint(button));
        QCOMPARE(QApplication::focusWidget(), edit);
        // The state that the second click has to change, taken once the refused click is over.
        const WindowState refused = StateOf(*main);

        // Selects the old text explicitly, so that the good value replaces it wherever the cursor
        // stands.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, good);
        QTest::mouseClick(button, Qt::LeftButton, {}, ClickPoint(button));
        // Save changes nothing in the snapshot but opens a file dialog, while the other controls
        // change the state, so either sign counts as having acted.
        QTRY_VERIFY(StateOf(*main) != refused || dialogs.opened() == 1);
        QCOMPARE(warnings.seen().size(), 1);
    }

    // Another page hides the field: switching to it is leaving the field.
    void failedFieldStopsAPageSwitch_data() {
        QTest::addColumn<QString>("gesture");
        QTest::newRow("tab clicked") << "click";
        QTest::newRow("Ctrl+Tab") << "ctrl+tab";
        QTest::newRow("Ctrl+Shift+Tab") << "ctrl+shift+tab";
        QTest::newRow("wheel over the tabs") << "wheel";
    }
    void failedFieldStopsAPageSwitch() {
        QFETCH(QString, gesture);
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        ClickRow(main->speciesList(), 0);
        QTabWidget* tabs = main->pageTabs();
        auto* edit = Control<QLineEdit>(*main, "attackKotaiEdit");
        // Used twice without change: first with the failed field, where it must be refused, then
        // with the corrected one, where it must work.
        auto turnPage = [&] {
            // The key gestures go to the window and not to the field, so they take the path of
            // real key presses. Shift with Tab arrives as Key_Backtab, and one notch of -120 over
            // the first tab asks for the next page.
            if (gesture == "click")
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            else if (gesture == "ctrl+tab")
                QTest::keyClick(main->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
            else if (gesture == "wheel")
                TurnWheel(*main, tabs->tabBar(), tabs->tabBar()->tabRect(0).center(), -120);
            else
                QTest::keyClick(main->windowHandle(), Qt::Key_Backtab,
                                Qt::ControlModifier | Qt::ShiftModifier);
        };
        TypeInto(edit, "16");
        turnPage();
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QTest::qWait(100);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(boxes.seen()[0].text, KotaiMessage);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), edit);
        // The next step depends on this selection: typing 15 replaces the 16 instead of being
        // added to it.
        QCOMPARE(edit->selectedText(), QStringLiteral("16"));

        // Corrected, the same gesture turns the page.
        QTest::keyClicks(edit, "15");
        turnPage();
        // Compared with 0 and not with 1, because going backwards from the first page wraps round
        // to the last.
        QTRY_VERIFY(tabs->currentIndex() != 0);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
    }

    // A wheel over the tabs that turns no page (up on the first tab) leaves
    // the field where it is, unchecked, as any wheel elsewhere does.
    void wheelThatTurnsNoPageChecksNothing() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        ClickRow(main->speciesList(), 0);
        auto* edit = Control<QLineEdit>(*main, "attackKotaiEdit");
        TypeInto(edit, "16");
        QTabBar* bar = main->pageTabs()->tabBar();
        // The same spot as in the page switch test with the opposite sign: +120 asks for a page
        // before the first, and there is none.
        TurnWheel(*main, bar, bar->tabRect(0).center(), 120);
        QTest::qWait(100);
        QVERIFY(boxes.seen().empty());
        QCOMPARE(main->pageTabs()->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // Alt with a letter or digit that no access key takes leaves a field as it was.
    void altChordTypesNothingIntoAField_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        // On page 0 Alt+S belongs to the export button, so these rows use pages where that button
        // is not shown.
        QTest::newRow("Alt+S, caught level") << 1 << "checkLevelEdit" << int(Qt::Key_S);
        QTest::newRow("Alt+S, observation level") << 2 << "observationLevelEdit" << int(Qt::Key_S);
        QTest::newRow("Alt+Q, level") << 0 << "levelEdit" << int(Qt::Key_Q);
        QTest::newRow("Alt+1, kotai") << 0 << "attackKotaiEdit" << int(Qt::Key_1);
        QTest::newRow("Alt+1, doping") << 2 << "hpDopingEdit" << int(Qt::Key_1);
    }
    void altChordTypesNothingIntoAField() {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(int, key);
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        main->pageTabs()->setCurrentIndex(page);
        auto* edit = Control<QLineEdit>(*main, field.toLatin1().constData());
        // Read from the window and not written into the rows, since the fields may start with
        // different values.
        const QString text = edit->text();
        QTest::mouseClick(edit, Qt::LeftButton);
        // With everything selected, a single character let through would replace the whole text,
        // so even a field that is already full would show it.
        QTest::keyClick(main->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(main->windowHandle(), Qt::Key(key), Qt::AltModifier);
        QCOMPARE(edit->text(), text);
        QCOMPARE(QApplication::focusWidget(), edit);
        // Typing still types.
        QTest::keyClick(main->windowHandle(), Qt::Key_1);
        // The text is still selected after the Alt chord, so the 1 replaces it and stands alone.
        QCOMPARE(edit->text(), QStringLiteral("1"));
        QVERIFY(boxes.seen().empty());
    }

    // Return presses a focused button as Space does.
    void returnPressesTheFocusedButton_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::newRow("&Save") << 0 << "exportButton";
        QTest::newRow("チェック開始") << 1 << "startCheckButton";
        QTest::newRow("追加 >") << 2 << "addObservationButton";
        QTest::newRow("planner 追加") << 3 << "addDefeatButton";
    }
    void returnPressesTheFocusedButton() {
        QFETCH(int, page);
        QFETCH(QString, button);
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        FileDialogCatcher dialogs;
        ClickRow(main->speciesList(), 0);
        main->pageTabs()->setCurrentIndex(page);
        // Gives the focus without a click, so that the Return is the one thing that can press the
        // button.
        Control<QWidget>(*main, button.toLatin1().constData())->setFocus(Qt::TabFocusReason);
        const WindowState before = StateOf(*main);
        QTest::keyClick(main->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY(StateOf(*main) != before || dialogs.opened() == 1);
        QTest::qWait(50);
        // The save button on page 0 is the one that opens a file dialog. Counting after the wait
        // would also reveal a second dialog from a button pressed twice.
        QCOMPARE(dialogs.opened(), page == 0 ? 1 : 0);
        QVERIFY(boxes.seen().empty());
    }

    // Tab from a failed field onto a button and Return at once: the field is
    // checked first, and the button, which no longer has the focus, does nothing.
    void returnOnAButtonChecksTheFieldLeftFirst() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        FileDialogCatcher dialogs;
        auto* edit = Control<QLineEdit>(*main, "speedKisoEdit");
        // A value that this field refuses. The field is also the tab stop just before the export
        // button, which the test confirms after the Tab.
        TypeInto(edit, "70000");
        QTest::keyClick(edit, Qt::Key_Tab);
        // The focus moves at once, before the warning is answered. The Return below falls into
        // this gap.
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(*main, "exportButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QTest::qWait(100);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(dialogs.opened(), 0);
        QCOMPARE(QApplication::focusWidget(), edit);
    }

    // From a number out of range, a step of the spinner lands on the nearest allowed value.
    void spinnerStepsIntoTheRangeFirst_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("spinner");
        QTest::addColumn<QString>("typed");
        // Both the direction and the object name of the tool button inside the spinner.
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("shown");
        QTest::newRow("HP 0, up") << "observationHpEdit"
                                  << "observationHpUpDown"
                                  << "0"
                                  << "up"
                                  << "1";
        // Down from 0 gives 1, not -1: the value lies below the range, so either arrow brings it
        // to the lower limit.
        QTest::newRow("HP 0, down") << "observationHpEdit"
                                    << "observationHpUpDown"
                                    << "0"
                                    << "down"
                                    << "1";
        // Here the nearest allowed value and a plain step agree: the limit is 10, and 11 less 1 is
        // 10.
        QTest::newRow("doping 11, down") << "hpDopingEdit"
                                         << "hpDopingUpDown"
                                         << "11"
                                         << "down"
                                         << "10";
        QTest::newRow("level 0, up") << "observationLevelEdit"
                                     << "observationLevelUpDown"
                                     << "0"
                                     << "up"
                                     << "1";
        // The counter-example: 5 is allowed already, so the arrow makes an ordinary step to 6.
        QTest::newRow("HP 5, up (in range)") << "observationHpEdit"
                                             << "observationHpUpDown"
                                             << "5"
                                             << "up"
                                             << "6";
    }
    void spinnerStepsIntoTheRangeFirst() {
        QFETCH(QString, field);
        QFETCH(QString, spinner);
        QFETCH(QString, typed);
        QFETCH(QString, arrow);
        QFETCH(QString, shown);
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        main->pageTabs()->setCurrentIndex(2);
        auto* edit = Control<QLineEdit>(*main, field.toLatin1().constData());
        TypeInto(edit, typed);
        auto* upDown = Control<UpDown>(*main, spinner.toLatin1().constData());
        // The arrow is looked up within the chosen spinner, because names as general as "up" and
        // "down" would not tell one spinner from another in the whole window.
        QTest::mouseClick(Control<QToolButton>(*upDown, arrow.toLatin1().constData()), Qt::LeftButton);
        QCOMPARE(edit->text(), shown);
        // The typed value fails, yet no warning may come: stepping mends the field instead of
        // leaving it.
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
        // The title is kept to show whether the graph was redrawn for another species or emptied.
        const QString caption = main->graph()->title();
        const QRect row = list->visualItemRect(list->item(1));
        // In Qt's item views the Ctrl gestures can deselect a row, and a click on empty space can
        // clear the selection. The last gesture aims 3 pixels above the bottom edge, which is
        // empty as long as the rows do not fill the list.
        if (gesture == "ctrl-click")
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, row.center());
        else if (gesture == "ctrl-space")
            QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        else
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(row.center().x(), list->viewport()->height() - 3));
        // Qt keeps the selected and the current row apart, and the catalogue and the graph follow
        // on their own, so the four are compared separately.
        QCOMPARE(list->selectedItems().size(), 1);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(main->catalogue().selectedRow(), 1);
        QCOMPARE(main->graph()->title(), caption);
    }

    void downSelectsTheFirstRowWhenNoneIsSelected() {
        auto main = MakeMainWindow();
        QListWidget* list = main->speciesList();
        // A click would select a row by itself, so the focus is given directly.
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(main->catalogue().selectedRow(), 0);

        // After a re-sort too.
        ClickButton(*main, "sortOrderButton2");
        // Sorting drops the selection, which puts the list back into the state from which the
        // first half of the test started.
        QCOMPARE(main->catalogue().selectedRow(), -1);
        // The click on the sort button took the focus away, so the list needs it again before the
        // key.
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(main->catalogue().selectedRow(), 0);
    }
};

QTEST_MAIN(InteractionTest)
#include "interaction_test.moc"
