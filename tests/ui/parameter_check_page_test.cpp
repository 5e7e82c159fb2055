#include "app/main_window.h"
#include "core/pages/page_state.h"
#include "core/rules/stat_rules.h"
#include "core/text/field_widths.h"
#include "ui/help_context.h"
#include "ui_support.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {

constexpr int CheckPageIndex = 1;
// Fixture rows: 001 テスト (HP 50, AT 60, DF 70, AG 80, SA 90, SD 100), 004 チイサナ (all 20).
constexpr int Test001 = 0;
// A row of the species list, not a species number: rows count from zero, so 004 is row 3.
constexpr int Small004 = 3;

// Parameters of species 001 at `level` for the individual values of `word`, no base points.
QList<int> ParametersOf001(korvale::KotaiWord word, std::uint16_t level) {
    // The word holds one hex digit per value in the order AT, DF, AG, SP, so 0xC579 unpacks to 12,
    // 5, 7 and 9. HP has no digit and is worked out from these four.
    const korvale::KotaiValues v = korvale::UnpackKotaiWord(word);
    const std::uint16_t hp = korvale::CalcHPKotai(v.AT, v.DF, v.AG, v.SP);
    // The order is that of the input fields, HP, AT, DF, SA, SD, AG, not that of the word. Both
    // special parameters use the same SP value and differ through their bases, 90 and 100.
    return {korvale::CalcHPParameter(50, hp, 0, level),      korvale::CalcStatParameter(60, v.AT, 0, level),
            korvale::CalcStatParameter(70, v.DF, 0, level),  korvale::CalcStatParameter(90, v.SP, 0, level),
            korvale::CalcStatParameter(100, v.SP, 0, level), korvale::CalcStatParameter(80, v.AG, 0, level)};
}

struct CheckPageFixture {
    // Has to stay the first member: members are initialised in declaration order, and the lookups
    // below search this window. The pointers are good only while the window lives.
    std::unique_ptr<MainWindow> main = MakeMainWindow();
    QAbstractItemView* list = Control<QAbstractItemView>(*main, "checkResultList");
    QProgressBar* bar = Control<QProgressBar>(*main, "checkProgressBar");
    QPushButton* start = Control<QPushButton>(*main, "startCheckButton");

    // Widgets on a tab page that is not current are hidden, and a hidden widget cannot take the
    // focus or report a visible scroll bar.
    CheckPageFixture() { main->pageTabs()->setCurrentIndex(CheckPageIndex); }

    // Takes the parameters in the order ParametersOf001 returns them and needs six of them, since
    // the loop indexes the list without a length check.
    void enter(int level, const QList<int>& params) {
        TypeInto(Control<QLineEdit>(*main, "checkLevelEdit"), QString::number(level));
        const char* names[] = {"checkHpEdit",
                               "checkAttackEdit",
                               "checkDefenseEdit",
                               "checkSpecialAttackEdit",
                               "checkSpecialDefenseEdit",
                               "checkSpeedEdit"};
        for (int i = 0; i < 6; ++i)
            TypeInto(Control<QLineEdit>(*main, names[i]), QString::number(params[i]));
    }
    // The tests read the list and the bar right after this call, so they rely on the search being
    // finished before the click handler returns.
    void run() { QTest::mouseClick(start, Qt::LeftButton); }
};

} // namespace

class CheckPageTest : public QObject {
    Q_OBJECT
  private slots:
    void controlsAsLaidOut() {
        auto main = MakeMainWindow();
        struct Expected {
            const char* name;
            QRect geometry;
            int help;
        };
        const Expected controls[] = {
            {"checkLevelEdit", {56, 8, 33, 20}, 7},
            {"shinyCheckBox", {104, 10, 89, 17}, 7},
            {"startCheckButton", {224, 8, 83, 25}, 7},
            {"checkHpEdit", {80, 37, 33, 20}, 7},
            {"checkAttackEdit", {80, 61, 33, 20}, 7},
            {"checkDefenseEdit", {80, 85, 33, 20}, 7},
            {"checkSpecialAttackEdit", {80, 109, 33, 20}, 7},
            {"checkSpecialDefenseEdit", {80, 133, 33, 20}, 7},
            {"checkSpeedEdit", {80, 157, 33, 20}, 7},
            {"checkResultList", {128, 40, 233, 113}, 7},
            {"checkProgressBar", {128, 160, 233, 17}, 0},
        };
        for (const Expected& e : controls) {
            QWidget* w = Control(*main, e.name);
            QCOMPARE(w->geometry(), e.geometry);
            QCOMPARE(w->toolTip(), RowHint(e.name));
            QVERIFY(!w->toolTip().isEmpty());
            QCOMPARE(w->property(HelpContextProperty).toInt(), e.help);
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                QCOMPARE(edit->text(), RowText(e.name));
                QCOMPARE(edit->maxLength(), 3);
                QVERIFY(!edit->testAttribute(Qt::WA_InputMethodEnabled));
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                QCOMPARE(button->text(), RowText(e.name));
            }
        }
        QVERIFY(!Control<QCheckBox>(*main, "shinyCheckBox")->isChecked());
        QVERIFY(Control<QPushButton>(*main, "startCheckButton")->isEnabled());
        const char* headNames[] = {"checkHpCaption",
                                   "checkAttackCaption",
                                   "checkDefenseCaption",
                                   "checkSpecialAttackCaption",
                                   "checkSpecialDefenseCaption",
                                   "checkSpeedCaption"};
        for (int i = 0; i < 6; ++i) {
            auto* label = Control<QLabel>(*main, headNames[i]);
            QCOMPARE(label->text(), RowText(headNames[i]));
            QCOMPARE(label->pos(), QPoint(8, 40 + 24 * i));
        }
        QCOMPARE(Control<QLabel>(*main, "checkLevelCaption")->text(), RowText("checkLevelCaption"));
        auto* list = Control<QAbstractItemView>(*main, "checkResultList");
        QCOMPARE(list->font().pixelSize(), 13);
        QVERIFY(list->font().fixedPitch());
        QCOMPARE(list->focusPolicy(), Qt::ClickFocus);
        auto* bar = Control<QProgressBar>(*main, "checkProgressBar");
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), 65535);
        QCOMPARE(bar->value(), 0);
    }

    void levelHundredGivesOneRow() {
        CheckPageFixture f;
        SelectSpecies(*f.main, Test001);
        // At level 100 the six parameters pin down a single word. The values 12, 5, 7 and 9 go in
        // as parameters and must come back as the one row C579.
        f.enter(100, ParametersOf001(0xC579, 100));
        f.run();
        QCOMPARE(Rows(f.list), QStringList{"C579"});
        QCOMPARE(f.bar->maximum(), 65535);
        QCOMPARE(f.bar->value(), 65535);
        QVERIFY(f.start->isEnabled());
        // A wait cursor set during the search and not restored would still be returned here.
        QVERIFY(!QApplication::overrideCursor());

        // Parameters no word gives: an empty list and the button back.
        f.enter(100, {999, 999, 999, 999, 999, 999});
        f.run();
        QVERIFY(Rows(f.list).isEmpty());
        QCOMPARE(f.bar->value(), 65535);
        QVERIFY(f.start->isEnabled());
    }

    void levelOneListsEveryWordInColumns() {
        CheckPageFixture f;
        SelectSpecies(*f.main, Small004);
        // For this species at level 1 these parameters fit all 65536 words, so a row's number
        // equals its word: row 0xA0 reads 00A0.
        f.enter(1, {11, 5, 5, 5, 5, 5});
        f.run();
        QAbstractItemModel* model = f.list->model();
        QCOMPARE(model->rowCount(), 65536);
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("0000"));
        QCOMPARE(model->index(0xA0, 0).data().toString(), QStringLiteral("00A0"));
        QCOMPARE(model->index(65535, 0).data().toString(), QStringLiteral("FFFF"));
        QCOMPARE(f.bar->value(), 65535);

        // Six columns side by side; rows run down a column, then on into the next.
        const QRect first = f.list->visualRect(model->index(0, 0));
        const QRect below = f.list->visualRect(model->index(1, 0));
        // QRect::bottom() is the last pixel row inside the rectangle, so an adjoining row starts
        // one further down.
        QCOMPARE(below.top(), first.bottom() + 1);
        QCOMPARE(below.left(), first.left());
        // Rows are taken to be 13 pixels high, and the integer division drops a row that would be
        // cut off: a viewport of 100 pixels gives 7 rows, which makes row 7 the top of the second
        // column.
        const int perColumn = f.list->viewport()->height() / 13;
        const QRect nextColumn = f.list->visualRect(model->index(perColumn, 0));
        QCOMPARE(nextColumn.top(), first.top());
        QCOMPARE(nextColumn.left(), first.left() + f.list->viewport()->width() / 6);
        QVERIFY(f.list->horizontalScrollBar()->isVisible());
        QVERIFY(f.list->horizontalScrollBar()->maximum() > 0);

        // Assistive technology reads each row as a list item.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(f.list);
        // A failed QVERIFY returns from the test, so the null pointer is not used in the lines
        // below.
        QVERIFY(list);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 65536);
        QAccessibleInterface* row = list->child(0xA0);
        QVERIFY(row);
        QCOMPARE(row->role(), QAccessible::ListItem);
        QCOMPARE(row->text(QAccessible::Name), QStringLiteral("00A0"));
    }

    void shinyOnlyTriesTheEightPatternsInOrder() {
        CheckPageFixture f;
        SelectSpecies(*f.main, Small004);
        f.enter(1, {11, 5, 5, 5, 5, 5});
        QTest::mouseClick(Control<QCheckBox>(*f.main, "shinyCheckBox"), Qt::LeftButton);
        f.run();
        // The attack digit runs through 2, 3, 6, 7, A, B, E and F while the other three stay at A.
        // The bar counts from zero, so eight tries end at 7, just as 65536 end at 65535.
        QCOMPARE(Rows(f.list), (QStringList{"2AAA", "3AAA", "6AAA", "7AAA", "AAAA", "BAAA", "EAAA", "FAAA"}));
        QCOMPARE(f.bar->maximum(), 7);
        QCOMPARE(f.bar->value(), 7);
    }

    void withoutSelectedSpeciesWarnsAndKeepsTheRows() {
        CheckPageFixture f;
        MessageBoxCatcher boxes;
        f.run();
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(boxes.seen()[0].text, QString::fromUtf8(korvale::NoSpeciesSelectedMessage));
        QCOMPARE(boxes.seen()[0].caption, ErrorCaption);
        QCOMPARE(boxes.seen()[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.seen()[0].owner, static_cast<QWidget*>(f.main.get()));
        QVERIFY(f.start->isEnabled());

        SelectSpecies(*f.main, Test001);
        f.enter(100, ParametersOf001(0xFFFF, 100));
        f.run();
        QCOMPARE(Rows(f.list), QStringList{"FFFF"});
        // A re-sort leaves no species selected.
        QTest::mouseClick(f.main->sortButtons()->button(1), Qt::LeftButton, {}, QPoint(6, 6));
        QCOMPARE(f.main->catalogue().selectedRow(), -1);
        boxes.clear();
        f.run();
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(Rows(f.list), QStringList{"FFFF"});
        QCOMPARE(f.bar->value(), 65535);
        QVERIFY(!QApplication::overrideCursor());
    }

    void doubleClickTakesTheRowIntoTheCalculator() {
        CheckPageFixture f;
        SelectSpecies(*f.main, Test001);
        f.enter(100, ParametersOf001(0xC579, 100));
        f.run();
        const QPoint at = f.list->visualRect(f.list->model()->index(0, 0)).center();
        QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.list->viewport(), Qt::LeftButton, {}, at);
        // The digits of C579 go to the fields by meaning, not by position: the third digit, 7, is
        // the speed and the fourth, 9, the special value.
        QCOMPARE(Control<QLineEdit>(*f.main, "attackKotaiEdit")->text(), QStringLiteral("12"));
        QCOMPARE(Control<QLineEdit>(*f.main, "defenseKotaiEdit")->text(), QStringLiteral("5"));
        QCOMPARE(Control<QLineEdit>(*f.main, "specialKotaiEdit")->text(), QStringLiteral("9"));
        QCOMPARE(Control<QLineEdit>(*f.main, "speedKotaiEdit")->text(), QStringLiteral("7"));
        QCOMPARE(f.main->pageTabs()->currentIndex(), CheckPageIndex);
    }

    // A field that fails without having been left (its text set by the
    // program) is named when the check starts; the last rows stay.
    void aFailingFieldStopsTheCheck() {
        CheckPageFixture f;
        SelectSpecies(*f.main, Test001);
        f.enter(100, ParametersOf001(0xFFFF, 100));
        f.run();
        QCOMPARE(Rows(f.list), QStringList{"FFFF"});
        auto* sa = Control<QLineEdit>(*f.main, "checkSpecialAttackEdit");
        sa->setText(QStringLiteral("0"));
        MessageBoxCatcher boxes;
        f.run();
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(boxes.seen()[0].text, QString::fromUtf8(korvale::FieldGroups::ObservedParam.message));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(sa));
        QCOMPARE(sa->selectedText(), QStringLiteral("0"));
        QCOMPARE(Rows(f.list), QStringList{"FFFF"});
        QVERIFY(f.start->isEnabled());
    }

    void fieldsAreCheckedWhenLeft_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: the check passes
        const QString level = QString::fromUtf8(korvale::FieldGroups::ObservedLevel.message);
        const QString param = QString::fromUtf8(korvale::FieldGroups::ObservedParam.message);
        QTest::newRow("level 0") << "checkLevelEdit"
                                 << "0" << level;
        QTest::newRow("level empty") << "checkLevelEdit"
                                     << "" << level;
        QTest::newRow("level 1a") << "checkLevelEdit"
                                  << "1a" << level;
        QTest::newRow("level 100") << "checkLevelEdit"
                                   << "100"
                                   << "";
        QTest::newRow("level 050") << "checkLevelEdit"
                                   << "050"
                                   << "";
        QTest::newRow("HP 0") << "checkHpEdit"
                              << "0" << param;
        QTest::newRow("SA 12a") << "checkSpecialAttackEdit"
                                << "12a" << param;
        QTest::newRow("AG minus") << "checkSpeedEdit"
                                  << "-5" << param;
        QTest::newRow("SD 999") << "checkSpecialDefenseEdit"
                                << "999"
                                << "";
    }
    void fieldsAreCheckedWhenLeft() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        CheckPageFixture f;
        auto* edit = Control<QLineEdit>(*f.main, field.toLatin1().constData());
        MessageBoxCatcher boxes;
        TypeInto(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        // The check may run once the focus change is finished.
        QTest::qWait(50);
        if (message.isEmpty()) {
            QVERIFY(boxes.seen().empty());
            QVERIFY(QApplication::focusWidget() != edit);
            return;
        }
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(boxes.seen()[0].text, message);
        QCOMPARE(boxes.seen()[0].caption, ErrorCaption);
        QCOMPARE(boxes.seen()[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.seen()[0].owner, static_cast<QWidget*>(f.main.get()));
        QCOMPARE(edit->text(), text);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
        QCOMPARE(edit->selectedText(), text);
    }
};

QTEST_MAIN(CheckPageTest)
#include "parameter_check_page_test.moc"
