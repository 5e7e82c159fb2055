#include "app/main_window.h"
#include "core/pages/observation_fields.h"
#include "core/pages/page_state.h"
#include "core/rules/stat_rules.h"
#include "core/text/field_widths.h"
#include "ui/help_context.h"
#include "ui/roster/kept_creatures.h"
#include "ui/up_down.h"
#include "ui_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>

#include <functional>

namespace {

constexpr int ProgramPageIndex = 2;
// Fixture rows: 001 テスト (HP 50, AT 60, DF 70, AG 80, SA 90, SD 100), 005 オオキナ (HP 255, others 10, AG
// 5).
constexpr int Test001 = 0;
constexpr int Large005 = 4;

// Members follow the order of the page's fields, with speed last. The initialisers below go by
// position, so speed 80 of species 001 stands after the special values 90 and 100.
struct Base {
    int HP, AT, DF, SA, SD, AG;
};
constexpr Base Stats001{50, 60, 70, 90, 100, 80};
constexpr Base Stats005{255, 10, 10, 10, 10, 5};

// The twelve field values of an observation of `word` at `level` with the
// doping counts HP, AT, DF, SP, AG.
QList<int> Observation(const Base& b, korvale::KotaiWord word, std::uint16_t level, QList<int> doping) {
    const korvale::KotaiValues v = korvale::UnpackKotaiWord(word);
    const std::uint16_t hp = korvale::CalcHPKotai(v.AT, v.DF, v.AG, v.SP);
    // Turns a dose count into the level the parameter formulas take: doses to base points, base
    // points to level. The index follows the doping list, HP, AT, DF, SP, AG, so i has to be 0 to
    // 4.
    auto k = [&](int i) {
        return korvale::KisoLevel(korvale::DopingKisoPoints(static_cast<std::uint16_t>(doping[i])));
    };
    using korvale::CalcHPParameter, korvale::CalcStatParameter;
    // One dose count covers both special parameters, so k(3) is used twice and speed takes k(4).
    // The individual value SP is shared in the same way.
    QList<int> fields{level,
                      CalcHPParameter(b.HP, hp, k(0), level),
                      CalcStatParameter(b.AT, v.AT, k(1), level),
                      CalcStatParameter(b.DF, v.DF, k(2), level),
                      CalcStatParameter(b.SA, v.SP, k(3), level),
                      CalcStatParameter(b.SD, v.SP, k(3), level),
                      CalcStatParameter(b.AG, v.AG, k(4), level)};
    // Seven values and the five dose counts make the twelve that add() types, in field order. A
    // doping list of another length would shift or lose fields.
    return fields + doping;
}

struct ProgramPageFixture {
    // Comes first because the lookups that follow need the finished window.
    std::unique_ptr<MainWindow> main = MakeMainWindow();
    QAbstractItemView* program = Control<QAbstractItemView>(*main, "observationList");
    QAbstractItemView* results = Control<QAbstractItemView>(*main, "programResultList");
    QProgressBar* bar = Control<QProgressBar>(*main, "programProgressBar");
    QPushButton* start = Control<QPushButton>(*main, "startProgramCheckButton");

    ProgramPageFixture() { main->pageTabs()->setCurrentIndex(ProgramPageIndex); }

    // Index 0 is the level, 1 to 6 are HP, AT, DF, SA, SD and AG, and 7 to 11 the doses for HP,
    // AT, DF, SP and AG.
    QLineEdit* field(int i) { return Control<QLineEdit>(*main, ObservationFieldNames[i]); }
    // Goes through the fields and the button like a user, so the length limits of the fields apply
    // to the values. The list needs twelve entries.
    void add(const QList<int>& values) {
        for (int i = 0; i < 12; ++i)
            TypeInto(field(i), QString::number(values[i]));
        click("addObservationButton");
    }
    void click(const char* button) { QTest::mouseClick(Control<QPushButton>(*main, button), Qt::LeftButton); }
    void clickRow(int row) { ClickRow(program, row); }
    int rows() const { return program->model()->rowCount(); }
    QStringList fieldTexts() {
        QStringList texts;
        for (int i = 0; i < 12; ++i)
            texts << field(i)->text();
        return texts;
    }
};

// Counts the paints of a widget.
struct PaintCounter : QObject {
    // The filter sees events sent to this very widget, not to its children. An item view draws its
    // rows in the viewport, so the viewport has to be passed in.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, which still paints; true would swallow it and
        // leave the widget blank.
        return false;
    }
    int count = 0;
};
QString RowToolTip(QAbstractItemView* list, int row) {
    return ToolTipAt(list, RowPoint(list, row));
}

} // namespace

class ProgramPageTest : public QObject {
    Q_OBJECT
  private slots:
    void controlsAsLaidOut() {
        auto main = MakeMainWindow();
        struct Expected {
            const char* name;
            QRect geometry;
        };
        const Expected controls[] = {
            {"observationLevelEdit", {62, 13, 25, 20}},
            {"observationHpEdit", {62, 37, 33, 20}},
            {"observationAttackEdit", {62, 61, 33, 20}},
            {"observationDefenseEdit", {62, 85, 33, 20}},
            {"observationSpecialAttackEdit", {62, 109, 33, 20}},
            {"observationSpecialDefenseEdit", {62, 133, 33, 20}},
            {"observationSpeedEdit", {62, 157, 33, 20}},
            {"hpDopingEdit", {115, 37, 25, 20}},
            {"attackDopingEdit", {115, 61, 25, 20}},
            {"defenseDopingEdit", {115, 85, 25, 20}},
            {"specialDopingEdit", {115, 122, 25, 20}},
            {"speedDopingEdit", {115, 157, 25, 20}},
            {"addObservationButton", {160, 47, 49, 25}},
            {"deleteObservationButton", {160, 79, 49, 25}},
            {"clearObservationsButton", {160, 120, 49, 25}},
            {"startProgramCheckButton", {224, 8, 75, 25}},
            {"observationList", {215, 41, 98, 112}},
            {"programResultList", {316, 7, 51, 147}},
        };
        for (const Expected& e : controls) {
            QWidget* w = Control(*main, e.name);
            QCOMPARE(w->geometry(), e.geometry);
            QCOMPARE(w->toolTip(), RowHint(e.name));
            QVERIFY(!w->toolTip().isEmpty());
            QCOMPARE(w->property(HelpContextProperty).toInt(), 4);
            if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                QCOMPARE(edit->text(), RowText(e.name));
                QVERIFY(!edit->testAttribute(Qt::WA_InputMethodEnabled));
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                QCOMPARE(button->text(), RowText(e.name));
            }
        }
        QCOMPARE(Control<QLineEdit>(*main, "observationHpEdit")->maxLength(), 3);
        QCOMPARE(Control<QLineEdit>(*main, "specialDopingEdit")->maxLength(), 2);
        QVERIFY(Control<QLineEdit>(*main, "observationLevelEdit")->maxLength() >= 32767);
        QVERIFY(!Control<QPushButton>(*main, "startProgramCheckButton")->isEnabled());
        QCOMPARE(Control<QWidget>(*main, "programProgressBar")->geometry(), QRect(160, 160, 206, 17));
        QCOMPARE(Control<QProgressBar>(*main, "programProgressBar")->maximum(), 100);
        QCOMPARE(Control<QProgressBar>(*main, "programProgressBar")->value(), 0);
        QVERIFY(Control<QProgressBar>(*main, "programProgressBar")->toolTip().isEmpty());
        QCOMPARE(Control<QLabel>(*main, "dopingHeading")->font().pixelSize(), 11);
        auto* brace = Control<QLabel>(*main, "specialDopingBrace");
        QCOMPARE(brace->text(), QStringLiteral("}"));
        QCOMPARE(brace->geometry(), QRect(108, 118, 6, 27));
        QCOMPARE(brace->font().pixelSize(), 27);
        QCOMPARE(Control<QAbstractItemView>(*main, "observationList")->font().pixelSize(), 12);
        QCOMPARE(Control<QAbstractItemView>(*main, "programResultList")->font().pixelSize(), 13);
    }

    void spinnersWriteIntoTheirFields() {
        auto main = MakeMainWindow();
        main->pageTabs()->setCurrentIndex(ProgramPageIndex);
        struct Expected {
            const char* spinner;
            const char* field;
            int min, max, position;
        };
        // The starting positions match the texts the fields open with, 100, 999 and 0, so the
        // first click on an arrow steps from the number shown: 100 down to 99, 0 up to 1.
        const Expected spinners[] = {
            {"observationLevelUpDown", "observationLevelEdit", 1, 100, 100},
            {"observationHpUpDown", "observationHpEdit", 1, 999, 999},
            {"observationSpeedUpDown", "observationSpeedEdit", 1, 999, 999},
            {"hpDopingUpDown", "hpDopingEdit", 0, 10, 0},
            {"specialDopingUpDown", "specialDopingEdit", 0, 10, 0},
            {"speedDopingUpDown", "speedDopingEdit", 0, 10, 0},
        };
        for (const Expected& e : spinners) {
            auto* spinner = Control<UpDown>(*main, e.spinner);
            QCOMPARE(spinner->buddy(), Control<QLineEdit>(*main, e.field));
            QCOMPARE(spinner->minimum(), e.min);
            QCOMPARE(spinner->maximum(), e.max);
            QCOMPARE(spinner->position(), e.position);
        }
        QTest::mouseClick(Control<UpDown>(*main, "observationLevelUpDown")->findChild<QToolButton*>("down"),
                          Qt::LeftButton);
        QCOMPARE(Control<QLineEdit>(*main, "observationLevelEdit")->text(), QStringLiteral("99"));
        QTest::mouseClick(Control<UpDown>(*main, "specialDopingUpDown")->findChild<QToolButton*>("up"),
                          Qt::LeftButton);
        QCOMPARE(Control<QLineEdit>(*main, "specialDopingEdit")->text(), QStringLiteral("1"));
    }

    void addedRowsReadBackIntoTheFields() {
        ProgramPageFixture f;
        f.add({100, 341, 218, 200, 198, 198, 246, 10, 0, 0, 10, 3});
        f.add({5, 22, 11, 10, 12, 11, 11, 0, 0, 0, 0, 0});
        QCOMPARE(f.rows(), 2);
        // Columns are right-aligned and joined by one space: three characters for the level and
        // each parameter, two for each dose count. Level 5 with HP 22 therefore starts with two
        // spaces, the 5, and two more spaces before the 22.
        QCOMPARE(Rows(f.program)[0], QStringLiteral("100 341 218 200 198 198 246 10  0  0 10  3"));
        QCOMPARE(Rows(f.program)[1], QStringLiteral("  5  22  11  10  12  11  11  0  0  0  0  0"));
        // Adding a row does not select it, so a Delete right after adding has nothing to act on.
        QVERIFY(!f.program->selectionModel()->hasSelection());
        QVERIFY(f.start->isEnabled());

        f.clickRow(0);
        QCOMPARE(f.fieldTexts(),
                 (QStringList{"100", "341", "218", "200", "198", "198", "246", "10", "0", "0", "10", "3"}));
        f.clickRow(1);
        QCOMPARE(f.fieldTexts(),
                 (QStringList{"5", "22", "11", "10", "12", "11", "11", "0", "0", "0", "0", "0"}));
        // The arrow keys move the selection and the fields follow.
        QTest::keyClick(f.program, Qt::Key_Up);
        QCOMPARE(f.field(0)->text(), QStringLiteral("100"));
        QVERIFY(Rows(f.results).isEmpty()); // no search runs on a click

        // Only the first three characters of the level count.
        TypeInto(f.field(0), "1000");
        f.click("addObservationButton");
        // The field held 1000, and the row starts with 100 and a space, so the fourth digit was
        // dropped and not pushed into the next column.
        QVERIFY(Rows(f.program)[2].startsWith("100 "));
    }

    void startButtonFollowsTheObservationList() {
        ProgramPageFixture f;
        const QList<int> row{100, 341, 218, 200, 198, 198, 246, 0, 0, 0, 0, 0};
        f.add(row);
        f.add(row);
        // Equal observations are kept as separate rows; deleting one must leave the other, which
        // the count of 1 below shows.
        QCOMPARE(Rows(f.program)[0], Rows(f.program)[1]);
        f.clickRow(0);
        f.click("deleteObservationButton");
        QCOMPARE(f.rows(), 1);
        QVERIFY(f.start->isEnabled());
        // The row that is left is not selected in place of the deleted one. Repeated deletes
        // therefore cannot empty the list by accident.
        QVERIFY(!f.program->selectionModel()->hasSelection());

        // Delete with no row selected does nothing.
        f.click("deleteObservationButton");
        QTest::keyClick(f.program, Qt::Key_Delete);
        QCOMPARE(f.rows(), 1);

        // The Delete key deletes the selected row, whatever the modifiers.
        f.clickRow(0);
        QTest::keyClick(f.program, Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(f.rows(), 0);
        // The button is enabled exactly while the list has rows, whichever way they go: by button,
        // by key or by clearing.
        QVERIFY(!f.start->isEnabled());

        f.add(row);
        QVERIFY(f.start->isEnabled());
        f.clickRow(0);
        QTest::keyClick(f.program, Qt::Key_Delete);
        QVERIFY(!f.start->isEnabled());

        f.add(row);
        f.add(row);
        f.click("clearObservationsButton");
        QCOMPARE(f.rows(), 0);
        QVERIFY(!f.start->isEnabled());
    }

    void checkNarrowsToTheWordsFittingEveryObservation() {
        ProgramPageFixture f;
        SelectSpecies(*f.main, Test001);
        // Word 00A0 stands for AT 0, DF 0, AG 10 and SP 0. The rows differ in level and in special
        // doses, so the check has to apply each row's own level and doping to find the word they
        // share.
        f.add(Observation(Stats001, 0x00A0, 5, {0, 0, 0, 0, 0}));
        f.add(Observation(Stats001, 0x00A0, 100, {0, 0, 0, 10, 0}));
        QTest::mouseClick(f.start, Qt::LeftButton);
        QCOMPARE(Rows(f.results), QStringList{"00A0"});
        // The bar counts observations here, not words: two rows give a maximum of 2.
        QCOMPARE(f.bar->maximum(), 2);
        QCOMPARE(f.bar->value(), 2);
        QVERIFY(f.start->isEnabled());
        QVERIFY(!QApplication::overrideCursor());

        // A contradicting third observation empties the list; the bar still ends at its maximum.
        f.add(Observation(Stats001, 0xFFFF, 100, {0, 0, 0, 0, 0}));
        // This row fits 00A0 again, but the row before it has ruled that word out. A word has to
        // fit all rows, so the list stays empty while the bar still goes on to 4.
        f.add(Observation(Stats001, 0x00A0, 100, {0, 0, 0, 0, 0}));
        QTest::mouseClick(f.start, Qt::LeftButton);
        QVERIFY(Rows(f.results).isEmpty());
        QCOMPARE(f.bar->maximum(), 4);
        QCOMPARE(f.bar->value(), 4);
    }

    // A long list reports a progress point after every observation: the
    // result list is repainted at most about once a frame, and the end is
    // always shown.
    void longListRepaintsAboutOnceAFrame() {
        ProgramPageFixture f;
        SelectSpecies(*f.main, Test001);
        f.add(Observation(Stats001, 0x00A0, 5, {0, 0, 0, 0, 0}));
        f.add(Observation(Stats001, 0x00A0, 100, {0, 0, 0, 10, 0}));
        // Both texts are copied before the list grows; they are then repeated in turn, so the long
        // list has the same answer as the short one, 00A0.
        const QString rows[] = {Rows(f.program)[0], Rows(f.program)[1]};
        // Two rows are already there, so the loop starts at 2 and the list ends with 3000 rows,
        // the value the bar must reach.
        constexpr int Count = 3000;
        // Typed in row by row it would take minutes: the rows go into the open creature's list directly.
        for (int i = 2; i < Count; ++i)
            f.main->kept().roster().addObservation(rows[i % 2].toStdString(), "");
        // Installed once the list is filled, so that paints caused by the setup are not counted.
        PaintCounter paints(f.results->viewport());
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(f.start, Qt::LeftButton);
        const qint64 took = clock.elapsed();
        // The limit below allows one paint per 16 ms, about a frame at 60 Hz, plus 8. A check of
        // 800 ms may paint 58 times; 3000 paints, one per observation, would pass only if it took
        // about 48 seconds.
        qInfo("%d observations checked in %lld ms with %d repaints", Count, took, paints.count);
        // One a frame, the first and the last point, and the few paints that
        // the list's updates ask for once the check is done.
        QVERIFY2(paints.count <= took / 16 + 8, qPrintable(QString::number(paints.count)));
        QCOMPARE(Rows(f.results), QStringList{"00A0"});
        QCOMPARE(f.bar->value(), Count);
    }

    // A click on the start button that the window system queued while the
    // check ran is dropped, as a click on the disabled button is: it does not
    // start the check again once the button is back.
    void clickQueuedDuringACheckIsDropped() {
        ProgramPageFixture f;
        SelectSpecies(*f.main, Test001);
        f.add(Observation(Stats001, 0x00A0, 5, {0, 0, 0, 0, 0}));
        f.add(Observation(Stats001, 0x00A0, 100, {0, 0, 0, 10, 0}));
        int started = 0;
        // Counts the clicked signal, which a disabled button does not emit, so a dropped click
        // leaves the number unchanged.
        QObject::connect(f.start, &QPushButton::clicked, [&] { ++started; });
        bool queued = false;
        // A reset of the result model serves as the hook into the running check, since it happens
        // while the first click is still being handled. The flag limits this to one extra click,
        // also when later resets follow.
        QObject::connect(f.results->model(), &QAbstractItemModel::modelReset, [&] {
            if (queued)
                return;
            queued = true;
            // The events go to the window, so the local position has to be in the main window's
            // coordinates, not in the button's.
            const QPointF at = f.start->mapTo(f.main.get(), f.start->rect().center());
            const QPointF global = f.start->mapToGlobal(f.start->rect().center());
            QWindow* window = f.main->windowHandle();
            // Posting puts the click into the event queue instead of delivering it at once, and
            // sending it to the QWindow lets it take the way of a real click through the window to
            // the widget. The queue takes ownership of the event, which is why it is made with
            // new.
            QCoreApplication::postEvent(window,
                                        new QMouseEvent(QEvent::MouseButtonPress, at, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            // For a release, the set of buttons still held no longer contains the one let go,
            // hence NoButton.
            QCoreApplication::postEvent(window,
                                        new QMouseEvent(QEvent::MouseButtonRelease, at, at, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        });
        QTest::mouseClick(f.start, Qt::LeftButton);
        // Without this the test would also pass if no reset had come and no click had been posted.
        QVERIFY(queued);
        // Runs the event loop, which delivers a posted click that is still waiting. Checking the
        // count before this would prove nothing.
        QTest::qWait(50);
        QCOMPARE(started, 1);
        QVERIFY(f.start->isEnabled());
        QCOMPARE(Rows(f.results), QStringList{"00A0"});

        // The next click, after the check, starts it as always.
        QTest::mouseClick(f.start, Qt::LeftButton);
        QCOMPARE(started, 2);
    }

    void tenHpDosesOnALargeHpSpecies() {
        ProgramPageFixture f;
        SelectSpecies(*f.main, Large005);
        QList<int> observation = Observation(Stats005, 0x3579, 100, {10, 0, 0, 0, 0});
        // Index 1 is HP, after the level. The number tests the calculation behind the observation
        // before the page is used, so a failure here points to the rules and one further down to
        // the search.
        QCOMPARE(observation[1], 690);
        f.add(observation);
        QTest::mouseClick(f.start, Qt::LeftButton);
        QCOMPARE(Rows(f.results), QStringList{"3579"});
    }

    void withoutSelectedSpeciesWarnsAndKeepsTheRows() {
        ProgramPageFixture f;
        // Rows added with no species selected name none: the check asks for one.
        f.add(Observation(Stats001, 0xC579, 100, {0, 0, 0, 0, 0}));
        MessageBoxCatcher boxes;
        QTest::mouseClick(f.start, Qt::LeftButton);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(boxes.seen()[0].text, QString::fromUtf8(korvale::NoSpeciesSelectedMessage));
        QCOMPARE(boxes.seen()[0].caption, ErrorCaption);
        QCOMPARE(boxes.seen()[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.seen()[0].owner, static_cast<QWidget*>(f.main.get()));
        QVERIFY(Rows(f.results).isEmpty());
        QCOMPARE(f.rows(), 1);
        QVERIFY(f.start->isEnabled());

        // The first check names the species; a re-sort (no species selected
        // then) or another species selected does not move the rows: the
        // check says which species it uses, and uses it.
        SelectSpecies(*f.main, Test001);
        QTest::mouseClick(f.start, Qt::LeftButton);
        QCOMPARE(Rows(f.results), QStringList{"C579"});
        QTest::mouseClick(f.main->sortButtons()->button(1), Qt::LeftButton, {}, QPoint(6, 6));
        SelectSpecies(*f.main, 1);
        boxes.clear();
        QTest::mouseClick(f.start, Qt::LeftButton);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(
            boxes.seen()[0].text,
            QStringLiteral(
                "プログラム一覧は「ケルナド 1」（001 テスト）の観察です。選んでいる %1 ではなく、001 テスト "
                "としてチェックします")
                .arg(f.main->speciesList()->item(1)->text()));
        QCOMPARE(Rows(f.results), QStringList{"C579"});
    }

    void doubleClickTakesTheRowIntoTheCalculator() {
        ProgramPageFixture f;
        SelectSpecies(*f.main, Test001);
        f.add(Observation(Stats001, 0xC579, 100, {0, 0, 0, 0, 0}));
        QTest::mouseClick(f.start, Qt::LeftButton);
        // visualRect() gives viewport coordinates, so the clicks below go to the viewport and not
        // to the list widget itself.
        const QPoint at = f.results->visualRect(f.results->model()->index(0, 0)).center();
        QTest::mouseClick(f.results->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(f.results->viewport(), Qt::LeftButton, {}, at);
        // Taking over a word fills the calculator's fields without leaving this page, as the tab
        // index at the end shows.
        QCOMPARE(Control<QLineEdit>(*f.main, "attackKotaiEdit")->text(), QStringLiteral("12"));
        QCOMPARE(Control<QLineEdit>(*f.main, "defenseKotaiEdit")->text(), QStringLiteral("5"));
        QCOMPARE(Control<QLineEdit>(*f.main, "specialKotaiEdit")->text(), QStringLiteral("9"));
        QCOMPARE(Control<QLineEdit>(*f.main, "speedKotaiEdit")->text(), QStringLiteral("7"));
        QCOMPARE(f.main->pageTabs()->currentIndex(), ProgramPageIndex);
    }

    void fieldsAreCheckedWhenLeft_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: the check passes
        const QString level = QString::fromUtf8(korvale::FieldGroups::ObservedLevel.message);
        const QString param = QString::fromUtf8(korvale::FieldGroups::ObservedParam.message);
        const QString doping = QString::fromUtf8(korvale::FieldGroups::Doping.message);
        QTest::newRow("level 1000 reads as 100") << "observationLevelEdit"
                                                 << "1000"
                                                 << "";
        QTest::newRow("level 1234 reads as 123") << "observationLevelEdit"
                                                 << "1234" << level;
        QTest::newRow("level 0") << "observationLevelEdit"
                                 << "0" << level;
        QTest::newRow("HP 0") << "observationHpEdit"
                              << "0" << param;
        QTest::newRow("SD plus sign") << "observationSpecialDefenseEdit"
                                      << "+5" << param;
        QTest::newRow("AG 999") << "observationSpeedEdit"
                                << "999"
                                << "";
        QTest::newRow("SP doping 11") << "specialDopingEdit"
                                      << "11" << doping;
        QTest::newRow("HP doping blank") << "hpDopingEdit"
                                         << " 1" << doping;
        QTest::newRow("AG doping 10") << "speedDopingEdit"
                                      << "10"
                                      << "";
    }
    void fieldsAreCheckedWhenLeft() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        ProgramPageFixture f;
        auto* edit = Control<QLineEdit>(*f.main, field.toLatin1().constData());
        MessageBoxCatcher boxes;
        TypeInto(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        // The check may run once the focus change is finished.
        QTest::qWait(50);
        if (message.isEmpty()) {
            QVERIFY(boxes.seen().empty());
            return;
        }
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(boxes.seen()[0].text, message);
        QCOMPARE(boxes.seen()[0].caption, ErrorCaption);
        QCOMPARE(boxes.seen()[0].icon, QMessageBox::Warning);
        QCOMPARE(boxes.seen()[0].owner, static_cast<QWidget*>(f.main.get()));
        QCOMPARE(edit->text(), text);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    }

    // A creature levelled by battle: 012 データ of the shipped data file,
    // word B5C6, read at Lv 12 and again at Lv 13 after one defeat of 012.
    void basePointsGainedByADefeatFindTheCreature() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QFile::copy(QStringLiteral(KORVALE_FIXTURES "/../../data/korvale.dat"),
                            folder.filePath("korvale.dat")));
        const QString startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        struct Back {
            QString folder;
            ~Back() { QDir::setCurrent(folder); }
        } back{startFolder};

        ProgramPageFixture f;
        const int data012 = SpeciesRowNamed(*f.main, QStringLiteral("012 データ"));
        QVERIFY(data012 >= 0);
        SelectSpecies(*f.main, data012);
        f.add({12, 37, 16, 17, 25, 23, 24, 0, 0, 0, 0, 0});
        f.add({13, 40, 17, 18, 27, 25, 26, 0, 0, 0, 0, 0});
        QTest::mouseClick(f.start, Qt::LeftButton);
        QCOMPARE(Rows(f.results), (QStringList{"D5C7", "D5E7", "D7C7", "D7E7"}));

        // The defeat goes into the planner's list, and from there into the later observation.
        f.main->pageTabs()->setCurrentIndex(3);
        QTest::mouseClick(Control<QPushButton>(*f.main, "addDefeatButton"), Qt::LeftButton);
        f.main->pageTabs()->setCurrentIndex(ProgramPageIndex);
        const QSize pageSize = f.main->size();
        QString hint;
        ChooseForRow(f.program, 1, QString::fromUtf8(korvale::GainedMenuText), [&](QDialog* dialog) {
            hint = dialog->findChild<QLabel*>("gainedKisoHint")->text();
            QCOMPARE(dialog->findChild<QLineEdit*>("gainedSPEdit")->text(), QStringLiteral("0"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("gainedFromDefeatListButton"), Qt::LeftButton);
            QCOMPARE(dialog->findChild<QLineEdit*>("gainedSPEdit")->text(), QStringLiteral("78"));
            QTest::keyClick(dialog->findChild<QLineEdit*>("gainedHPEdit"), Qt::Key_Return);
        });
        QCOMPARE(hint, RowText("gainedKisoHint"));
        QCOMPARE(f.main->size(), pageSize);
        QCOMPARE(Rows(f.program)[1],
                 QStringLiteral(" 13  40  17  18  27  25  26  0  0  0  0  0    53    35    45    78    69"));
        QVERIFY(RowToolTip(f.program, 1)
                    .endsWith(QStringLiteral("\n倒したケルナドの基礎ポイント: ＨＰ 53、こうげき 35、ぼうぎょ "
                                             "45、とくしゅ 78、すばやさ 69")));
        QTest::mouseClick(f.start, Qt::LeftButton);
        QVERIFY(Rows(f.results).contains(QStringLiteral("B5C6")));
    }

    // The lists' commands are enabled as their rows and selection stand: a
    // result list copies once it has rows, a row's base points need a row selected.
    void contextMenuCommandsFollowTheirLists() {
        ProgramPageFixture f;
        const auto enabled = [&](const char* action) {
            return Control<QAction>(*f.main, action)->isEnabled();
        };
        QVERIFY(enabled("observationListCopyAction"));
        QVERIFY(!enabled("observationListGainedKisoAction"));
        QVERIFY(enabled("programResultListCandidatesAction"));
        QVERIFY(!enabled("programResultListCopyAction"));
        SelectSpecies(*f.main, Test001);
        f.add(Observation(Stats001, 0xC579, 100, {0, 0, 0, 0, 0}));
        f.clickRow(0);
        QVERIFY(enabled("observationListGainedKisoAction"));
        QTest::mouseClick(f.start, Qt::LeftButton);
        QCOMPARE(Rows(f.results), QStringList{"C579"});
        QVERIFY(enabled("programResultListCopyAction"));
        f.click("clearObservationsButton");
        QVERIFY(!enabled("observationListGainedKisoAction"));
        QVERIFY(enabled("observationListCopyAction"));
    }

    void aValueOutOfRangeKeepsTheDialogOpen() {
        ProgramPageFixture f;
        SelectSpecies(*f.main, Test001);
        f.add(Observation(Stats001, 0x00A0, 5, {0, 0, 0, 0, 0}));
        const QString row = Rows(f.program)[0];
        MessageBoxCatcher boxes;
        ChooseForRow(f.program, 0, QString::fromUtf8(korvale::GainedMenuText), [&](QDialog* dialog) {
            TypeInto(dialog->findChild<QLineEdit*>("gainedATEdit"), QStringLiteral("70000"));
            QTest::keyClick(dialog->findChild<QLineEdit*>("gainedATEdit"), Qt::Key_Return);
            QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
            QVERIFY(dialog->isVisible());
            dialog->reject();
        });
        QCOMPARE(boxes.seen().front().text, QString::fromUtf8(korvale::FieldGroups::GainedKiso.message));
        QCOMPARE(Rows(f.program)[0], row);
    }
};

QTEST_MAIN(ProgramPageTest)
#include "program_check_page_test.moc"
