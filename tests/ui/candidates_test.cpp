// The candidates explained, driven as a player drives them: the decoded row
// under the pointer, the 「候補の内訳」 window opened from the list's menu or
// Ctrl+I, Ctrl+C into the clipboard, and the observation and defeat lists
// saved to a file and loaded back.

#include "app/main_window.h"
#include "core/pages/commands.h"
#include "core/pages/dialog_texts.h"
#include "core/pages/list_files.h"
#include "ui/help/help_window.h"
#include "ui/roster/kept_creatures.h"
#include "ui_support.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <csignal>
#include <sys/resource.h>

namespace {

constexpr int CheckPageIndex = 1;
constexpr int ProgramPageIndex = 2;
constexpr int PlannerPageIndex = 3;
// Fixture species: row 0 is 001 テスト (HP 50, AT 60, DF 70, AG 80, SA 90, SD 100).
constexpr int Test001 = 0;
constexpr int Sample002 = 1;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QPoint RowCentre(QAbstractItemView* list, int row) {
    return list->visualRect(list->model()->index(row, 0)).center();
}

// A command of a list's menu as the menu offers it: its caption, a tab and its key.
QString Offered(korvale::Menu menu, const char* name) {
    const korvale::Command& command = korvale::MenuCommand(menu, name);
    return QString::fromUtf8(command.caption) +
           (*command.shortcut ? QLatin1Char('\t') + QString::fromLatin1(command.shortcut) : QString());
}
QString Caption(korvale::Menu menu, const char* name) {
    return QString::fromUtf8(korvale::MenuCommand(menu, name).caption);
}
// The answer's button in the question a load asks.
QString Answer(korvale::ListLoadChoice choice) {
    return QString::fromUtf8(korvale::ListLoadChoiceCaptions[static_cast<int>(choice)]);
}
const QString LoadObservations = Caption(korvale::Menu::ObservationList, "load");
const QString SaveObservations = Caption(korvale::Menu::ObservationList, "save");
const QString LoadDefeats = Caption(korvale::Menu::DefeatList, "load");
const QString SaveDefeats = Caption(korvale::Menu::DefeatList, "save");

// 001 テスト at Lv 10 with the parameters of the word FECD: こうげき is settled
// at 15, the others leave 45 words (hand-checked in the help topic's example).
const QList<int> Level10Observation{10, 31, 20, 21, 25, 27, 23};

struct Window {
    std::unique_ptr<MainWindow> main = MakeMainWindow();

    QAbstractItemView* checkResults() { return Control<QAbstractItemView>(*main, "checkResultList"); }
    QAbstractItemView* programResults() { return Control<QAbstractItemView>(*main, "programResultList"); }
    QAbstractItemView* observations() { return Control<QAbstractItemView>(*main, "observationList"); }
    QAbstractItemView* defeats() { return Control<QAbstractItemView>(*main, "defeatList"); }
    QPushButton* button(const char* name) { return Control<QPushButton>(*main, name); }
    QWidget* candidates() { return main->findChild<QWidget*>("candidatesWindow"); }
    QString candidateText(const char* label) { return Control<QLabel>(*candidates(), label)->text(); }

    void parameterCheck(const QList<int>& levelAndParameters) {
        main->pageTabs()->setCurrentIndex(CheckPageIndex);
        const char* fields[] = {"checkLevelEdit",         "checkHpEdit",
                                "checkAttackEdit",        "checkDefenseEdit",
                                "checkSpecialAttackEdit", "checkSpecialDefenseEdit",
                                "checkSpeedEdit"};
        for (int i = 0; i < 7; ++i)
            TypeInto(Control<QLineEdit>(*main, fields[i]), QString::number(levelAndParameters[i]));
        QTest::mouseClick(button("startCheckButton"), Qt::LeftButton);
    }

    void addObservation(const QList<int>& values) {
        main->pageTabs()->setCurrentIndex(ProgramPageIndex);
        for (int i = 0; i < 12; ++i)
            TypeInto(Control<QLineEdit>(*main, ObservationFieldNames[i]), QString::number(values[i]));
        QTest::mouseClick(button("addObservationButton"), Qt::LeftButton);
    }
};

const QString Level10Heading =
    QStringLiteral("個体値\tこうげき 個体値\tぼうぎょ 個体値\tとくしゅ 個体値\t"
                   "すばやさ 個体値\tＨＰ 個体値\tＨＰ\tこうげき\tぼうぎょ\tとくこう\t"
                   "とくぼう\tすばやさ\n");

} // namespace

class CandidatesTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder_;
    QString startFolder_;

    QString path(const QString& name) const { return folder_.filePath(name); }

  private slots:
    void initTestCase() {
        // Files are chosen, saved and read in a folder of the test's own, which
        // also holds the data and help files the program reads from where it starts.
        QVERIFY(folder_.isValid());
        startFolder_ = QDir::currentPath();
        QVERIFY(QFile::copy(QStringLiteral(KORVALE_FIXTURES "/korvale.dat"), path("korvale.dat")));
        QVERIFY(QFile::copy(QStringLiteral(KORVALE_FIXTURES "/../../data/korvale.hlp"), path("korvale.hlp")));
        QVERIFY(QDir::setCurrent(folder_.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(startFolder_); }

    void resultRowToolTipDecodesTheWordAsChecked() {
        Window w;
        SelectSpecies(*w.main, Test001);
        w.parameterCheck(Level10Observation);
        QAbstractItemView* list = w.checkResults();
        QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("FAAA"));
        const QString decoded =
            QStringLiteral("FAAA の個体値: こうげき 15、ぼうぎょ 10、とくしゅ 10、すばやさ 10、ＨＰ 8\n"
                           "001 テスト Lv 10 のパラメータ: ＨＰ 31、こうげき 20、ぼうぎょ 21、"
                           "とくこう 25、とくぼう 27、すばやさ 23");
        QCOMPARE(ToolTipAt(list, RowCentre(list, 0)), decoded);

        // The row keeps what it was found for while the fields and the selection move on.
        TypeInto(Control<QLineEdit>(*w.main, "checkLevelEdit"), "50");
        SelectSpecies(*w.main, Sample002);
        QCOMPARE(ToolTipAt(list, RowCentre(list, 0)), decoded);

        // Below the last row the list's own hint shows.
        QTest::mouseClick(w.button("startCheckButton"), Qt::LeftButton); // finds nothing for 002
        QCOMPARE(list->model()->rowCount(), 0);
        QCOMPARE(ToolTipAt(list, QPoint(5, 5)), RowHint("checkResultList"));
    }

    void observationRowToolTipShowsTheWholeRow() {
        Window w;
        w.addObservation({100, 341, 218, 200, 190, 180, 170, 10, 0, 3, 4, 0});
        QAbstractItemView* list = w.observations();
        QCOMPARE(Rows(list)[0], QStringLiteral("100 341 218 200 190 180 170 10  0  3  4  0"));
        // The list keeps its width, which cuts the row after ぼうぎょ.
        QCOMPARE(list->geometry(), QRect(215, 41, 98, 112));
        QCOMPARE(
            ToolTipAt(list, RowPoint(list, 0)),
            QStringLiteral(
                "Lv 100\nパラメータ: ＨＰ 341、こうげき 218、ぼうぎょ 200、とくこう 190、とくぼう 180、"
                "すばやさ 170\nドーピング回数: ＨＰ 10、こうげき 0、ぼうぎょ 3、とくしゅ 4、すばやさ 0"));
    }

    void summaryWindowShowsTheCandidatesAndFollowsTheList() {
        Window w;
        SelectSpecies(*w.main, Test001);
        QAbstractItemView* list = w.checkResults();
        QVERIFY(!w.candidates());

        // Before any check the window says so.
        using M = korvale::Menu;
        const QStringList offered =
            ChooseFromContextMenu(list, QPoint(5, 5), Caption(M::CheckResults, "candidates"));
        QCOMPARE(offered,
                 QStringList({Offered(M::CheckResults, "candidates"), Offered(M::CheckResults, "copy"),
                              Offered(M::CheckResults, "copyAll"), Offered(M::CheckResults, "keep")}));
        QWidget* window = w.candidates();
        QVERIFY(window && window->isVisible() && window->isWindow());
        QCOMPARE(window->windowTitle(), RowText("candidatesWindow"));
        QVERIFY(!window->isModal());
        QCOMPARE(w.candidateText("candidateCountLabel"), QStringLiteral("まだチェックしていません"));

        // A check while the window is open shows there at once.
        w.parameterCheck(Level10Observation);
        QTRY_COMPARE(w.candidateText("candidateCountLabel"), QStringLiteral("候補 45 個"));
        QCOMPARE(w.candidateText("candidatesSourceLabel"),
                 QStringLiteral("パラメータチェックの結果: 001 テスト、Lv 10"));
        const std::pair<const char*, const char*> expected[] = {
            {"attackRemainingLabel", "こうげき: 15 に決まっています"},
            {"defenseRemainingLabel", "ぼうぎょ: 10, 12, 14 の 3 通り"},
            {"specialRemainingLabel", "とくしゅ: 10–14 の 5 通り"},
            {"speedRemainingLabel", "すばやさ: 10, 12, 14 の 3 通り"},
            {"hpRemainingLabel", "ＨＰ: 8, 9 の 2 通り"},
            {"splitAssumptionLabel", "次の観察も基礎ポイントは 0（ドーピングなし）として計算しています"},
            {"attackSplitLabel", "こうげき: 15 に決まっています"},
            {"defenseSplitLabel",
             "ぼうぎょ: Lv 11 で 10 と 12・14 に分かれます / Lv 18 ですべて区別できます"},
            // とくこう and とくぼう alone show 10 and 11 alike at Lv 17.
            {"specialSplitLabel", "とくしゅ: Lv 11 で 10–13 と 14 に分かれます / Lv 17 ですべて区別できます"
                                  "（ほかのパラメータと合わせて見たとき）"},
            {"speedSplitLabel", "すばやさ: Lv 11 で 10 と 12・14 に分かれます / Lv 16 ですべて区別できます"},
            {"hpSplitLabel", "ＨＰ: Lv 12 で区別できます"},
        };
        for (const auto& [label, text] : expected)
            QCOMPARE(w.candidateText(label), QString::fromUtf8(text));
        QCOMPARE(Control<QLabel>(*window, "hpRemainingLabel")->toolTip(),
                 QStringLiteral("8 が 27 個、9 が 18 個"));

        // A check that finds nothing empties it, and says so.
        w.parameterCheck({10, 999, 999, 999, 999, 999, 999});
        QTRY_COMPARE(w.candidateText("candidateCountLabel"),
                     QStringLiteral("候補はありません（観察に合う個体値がありません）"));
        QCOMPARE(w.candidateText("defenseSplitLabel"), QString());

        // Ctrl+I in the other list turns the same window to that list. FECD
        // again, then at Lv 11 after two とくしゅ doping items: 12 words remain,
        // and the next observation is taken to carry the same doping.
        w.addObservation({10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0});
        w.addObservation({11, 33, 21, 23, 29, 31, 25, 0, 0, 0, 2, 0});
        QTest::mouseClick(w.button("startProgramCheckButton"), Qt::LeftButton);
        QAbstractItemView* programList = w.programResults();
        QTest::mouseClick(programList->viewport(), Qt::LeftButton, {}, RowCentre(programList, 0));
        QTest::keyClick(programList, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(w.main->findChildren<QWidget*>("candidatesWindow").size(), 1);
        QTRY_COMPARE(w.candidateText("candidatesSourceLabel"),
                     QStringLiteral("プログラムチェックの結果: 001 テスト、Lv 11"));
        QCOMPARE(w.candidateText("candidateCountLabel"), QStringLiteral("候補 12 個"));
        // とくこう alone parts 11 from 12 and 13 at Lv 12; read with the other
        // five parameters, the look there settles all three, and the line says so.
        QCOMPARE(
            w.candidateText("specialSplitLabel"),
            QStringLiteral("とくしゅ: Lv 12 ですべて区別できます（ほかのパラメータと合わせて見たとき）"));
        QCOMPARE(w.candidateText("splitAssumptionLabel"),
                 QStringLiteral(
                     "次の観察もドーピング回数は Lv 11 の観察と同じ（とくしゅ 2）、ほかの基礎ポイントは 0 "
                     "として計算しています"));

        // F1 opens the window's own help topic.
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        MessageBoxCatcher boxes;
        QTest::keyClick(window, Qt::Key_F1);
        auto* help = w.main->findChild<HelpWindow*>();
        QVERIFY(help && help->isVisible());
        QCOMPARE(help->currentContext(), 32);
        QVERIFY(boxes.seen().empty());
    }

    void copyPutsTheRowsOnTheClipboard() {
        Window w;
        SelectSpecies(*w.main, Test001);
        w.parameterCheck(Level10Observation);
        QAbstractItemView* list = w.checkResults();
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();

        // No row selected: every row.
        list->setFocus(Qt::MouseFocusReason);
        QVERIFY(!list->selectionModel()->hasSelection());
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
        QTRY_VERIFY(!clipboard->text().isEmpty());
        const QStringList lines = clipboard->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 1 + 45 + 1); // heading, rows, the empty piece after the last line end
        QCOMPARE(lines[0] + QLatin1Char('\n'), Level10Heading);
        QCOMPARE(lines[1], QStringLiteral("FAAA\t15\t10\t10\t10\t8\t31\t20\t21\t25\t27\t23"));

        // A selected row alone, through the menu of a right-click on it.
        ChooseFromContextMenu(list, RowCentre(list, 2), Caption(korvale::Menu::CheckResults, "copy"));
        QCOMPARE(clipboard->text(),
                 Level10Heading + QStringLiteral("FAAC\t15\t10\t12\t10\t8\t31\t20\t21\t25\t27\t23\n"));

        // Once a row is selected, すべてコピー (Ctrl+Shift+C) still copies them all.
        clipboard->clear();
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text().count(QLatin1Char('\n')), 1 + 45);
        clipboard->clear();
        ChooseFromContextMenu(list, RowCentre(list, 2), Caption(korvale::Menu::CheckResults, "copyAll"));
        QCOMPARE(clipboard->text().split(QLatin1Char('\n')), lines);

        // The observation and defeat lists copy their rows as shown.
        w.addObservation({10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0});
        w.addObservation({100, 228, 155, 173, 211, 231, 189, 1, 0, 0, 0, 10});
        QAbstractItemView* observations = w.observations();
        // The keys go to the main window once it is active again after the context menu.
        w.main->activateWindow();
        QApplication::setActiveWindow(w.main.get());
        QVERIFY(QTest::qWaitForWindowActive(w.main.get()));
        observations->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(observations->hasFocus());
        QTest::keyClick(observations, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral(" 10  31  20  21  25  27  23  0  0  0  0  0\n"
                                                   "100 228 155 173 211 231 189  1  0  0  0 10\n"));
        w.main->pageTabs()->setCurrentIndex(PlannerPageIndex);
        QTest::mouseClick(w.button("addDefeatButton"), Qt::LeftButton);
        SelectSpecies(*w.main, Sample002);
        QTest::mouseClick(w.button("addDefeatButton"), Qt::LeftButton);
        QAbstractItemView* defeats = w.defeats();
        ClickRow(defeats, 1);
        QTest::keyClick(defeats, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("002 サンプル\n"));
        QTest::keyClick(defeats, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("001 テスト\n002 サンプル\n"));
    }

    void programCheckIsExplainedFromTheLatestObservation() {
        // FECD seen at Lv 22 after ten とくしゅ doping items; then a row for
        // Lv 10 (before the doping) added after it, as when a mistyped row is
        // deleted and added again.
        Window w;
        SelectSpecies(*w.main, Test001);
        w.addObservation({22, 57, 38, 41, 59, 63, 45, 0, 0, 0, 10, 0});
        w.addObservation({10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0});
        QTest::mouseClick(w.button("startProgramCheckButton"), Qt::LeftButton);
        QAbstractItemView* list = w.programResults();
        QVERIFY(list->model()->rowCount() > 0);
        QCOMPARE(list->model()->index(0, 0).data().toString().left(1), QStringLiteral("F"));
        const QString tip = ToolTipAt(list, RowCentre(list, 0));
        QVERIFY2(tip.contains(QStringLiteral("001 テスト Lv 22 のパラメータ: ＨＰ 57、")), qPrintable(tip));
        QVERIFY2(tip.endsWith(QStringLiteral(
                     "\nドーピング回数: ＨＰ 0、こうげき 0、ぼうぎょ 0、とくしゅ 10、すばやさ 0")),
                 qPrintable(tip));

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowCentre(list, 0));
        QTest::keyClick(list, Qt::Key_I, Qt::ControlModifier);
        QTRY_COMPARE(w.candidateText("candidatesSourceLabel"),
                     QStringLiteral("プログラムチェックの結果: 001 テスト、Lv 22"));
        QCOMPARE(w.candidateText("splitAssumptionLabel"),
                 QStringLiteral(
                     "次の観察もドーピング回数は Lv 22 の観察と同じ（とくしゅ 10）、ほかの基礎ポイントは 0 "
                     "として計算しています"));
    }

    void theNextObservationPlannedForTheWorkedExample() {
        // The help topic's example needs the shipped data file's 012 データ.
        struct ShippedData {
            QString path;
            explicit ShippedData(QString p) : path(std::move(p)) {
                QFile::remove(path);
                QFile::copy(QStringLiteral(KORVALE_FIXTURES "/../../data/korvale.dat"), path);
            }
            ~ShippedData() {
                QFile::remove(path);
                QFile::copy(QStringLiteral(KORVALE_FIXTURES "/korvale.dat"), path);
            }
        } shipped(path("korvale.dat"));
        Window w;
        const int data012 = SpeciesRowNamed(*w.main, QStringLiteral("012 データ"));
        QVERIFY(data012 >= 0);
        SelectSpecies(*w.main, data012);
        w.parameterCheck({12, 37, 16, 17, 25, 23, 24});
        QAbstractItemView* list = w.checkResults();
        QCOMPARE(list->model()->rowCount(), 40);
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, Qt::Key_I, Qt::ControlModifier);
        QWidget* window = w.candidates();
        QVERIFY(window && window->isVisible());
        QTRY_COMPARE(w.candidateText("candidateCountLabel"), QStringLiteral("候補 40 個"));
        QCOMPARE(
            w.candidateText("observationPlanLabel"),
            QStringLiteral(
                "Lv 26 で 1 回観察すれば必ず 1 つに決まります。最初に絞りこめるのは Lv 13 の観察です（最大 "
                "6 個、平均 3.6 個）"));
        QCOMPARE(
            w.candidateText("everyLevelPlanLabel"),
            QStringLiteral("レベルが上がるたびに観察すれば、Lv 25 までに必ず 1 つに決まります（基礎ポイントは"
                           "途中で増えないものとして計算しています）"));

        // The next ten levels, and Lv 26 past them; the key levels stand out.
        auto* levels = Control<QTableWidget>(*window, "levelOutlookTable");
        QCOMPARE(levels->rowCount(), 11);
        QCOMPARE(levels->toolTip(), RowHint("levelOutlookTable"));
        QCOMPARE(levels->accessibleName(), RowName("levelOutlookTable"));
        auto rowText = [](QAbstractItemView* table, int row) {
            QStringList cells;
            for (int column = 0; column < table->model()->columnCount(); ++column)
                cells << table->model()->index(row, column).data().toString();
            return cells.join(QLatin1Char('|'));
        };
        QCOMPARE(rowText(levels, 0), QStringLiteral("13|14 通り|6 個|3.6 個"));
        QCOMPARE(rowText(levels, 2), QStringLiteral("15|6 通り|12 個|8.8 個"));
        QCOMPARE(rowText(levels, 10), QStringLiteral("26|40 通り|1 個|1.0 個"));
        QCOMPARE(levels->item(10, 0)->toolTip(),
                 QStringLiteral("このレベルで 1 回観察すれば、どう見えても必ず 1 つに決まります"));
        QCOMPARE(levels->item(0, 0)->toolTip(),
                 QStringLiteral("1 回の観察で候補を絞りこめる、いちばん低いレベルです（これより上のレベルでも"
                                "絞りこめるとはかぎりません）"));
        QVERIFY(levels->item(10, 2)->font().bold() && !levels->item(1, 2)->font().bold());

        // Lv 13, the next level, is chosen first: its 14 readings with what each leaves.
        auto* readings = Control<QAbstractItemView>(*window, "readingsTable");
        QCOMPARE(w.candidateText("readingsLabel"),
                 QStringLiteral("Lv 13 で見えるパラメータ: 14 通り（残る候補は最大 6 個）"));
        QCOMPARE(readings->model()->rowCount(), 14);
        QCOMPARE(rowText(readings, 0), QStringLiteral("39|16|18|26|25|25|2 個|B6B6 B8B6"));
        QCOMPARE(rowText(readings, 10), QStringLiteral("40|16|18|27|25|26|4 個|B5C7 B5E7 B7C7 B7E7"));
        QVERIFY(w.candidateText("readingMeaningLabel")
                    .contains(QStringLiteral("Lv 13: こうげき 16 なら個体値 11、17 なら個体値 13")));

        // Another level, picked in the table with the mouse.
        QTest::mouseClick(levels->viewport(), Qt::LeftButton, {},
                          levels->visualItemRect(levels->item(1, 0)).center());
        QCOMPARE(w.candidateText("readingsLabel"),
                 QStringLiteral("Lv 14 で見えるパラメータ: 20 通り（残る候補は最大 4 個）"));
        QCOMPARE(readings->model()->rowCount(), 20);

        // Any level up to 100, typed into the level box: Lv 27 is past the table's rows.
        auto* spin = Control<QSpinBox>(*window, "readingsLevelSpin");
        QCOMPARE(spin->value(), 14);
        QCOMPARE(spin->minimum(), 13);
        QCOMPARE(spin->maximum(), 100);
        spin->setFocus(Qt::OtherFocusReason);
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("27"));
        QTest::keyClick(spin, Qt::Key_Return);
        // (a look one level past the settling one can part the candidates less)
        QCOMPARE(w.candidateText("readingsLabel"),
                 QStringLiteral("Lv 27 で見えるパラメータ: 20 通り（残る候補は最大 2 個）"));
        QVERIFY(levels->selectedItems().isEmpty());

        // Defeats before the next look: counted in only when asked; the
        // warning shows until they are, then what is assumed of them.
        QVERIFY(Control<QLabel>(*window, "defeatsWarningLabel")->isVisible());
        QVERIFY(w.candidateText("defeatsWarningLabel")
                    .startsWith(
                        QStringLiteral("観察までに倒すケルナドを入れないと、この見通しは当たりません。")));
        const QString withoutDefeats = w.candidateText("observationPlanLabel");
        w.main->pageTabs()->setCurrentIndex(PlannerPageIndex);
        QTest::mouseClick(w.button("addDefeatButton"), Qt::LeftButton);
        QTRY_COMPARE(w.candidateText("defeatsGainLabel"),
                     QStringLiteral(
                         "リストの 1 匹で ＨＰ +53、こうげき +35、ぼうぎょ +45、とくしゅ +78、すばやさ +69"));
        QCOMPARE(w.candidateText("observationPlanLabel"), withoutDefeats);
        auto* count = Control<QCheckBox>(*window, "countDefeatsCheck");
        QTest::mouseClick(count, Qt::LeftButton, {}, QPoint(5, count->height() / 2));
        QVERIFY(count->isChecked());
        QVERIFY(w.candidateText("observationPlanLabel") != withoutDefeats);
        QVERIFY(w.candidateText("defeatsWarningLabel")
                    .startsWith(QStringLiteral("リストのケルナドをすべて倒してから観察するものとして")));
        // One statement, not "0" and "added" at once.
        QCOMPARE(
            w.candidateText("splitAssumptionLabel"),
            QStringLiteral("次の観察もドーピングなし、基礎ポイントは倒すケルナドの分を加えて計算しています"));

        // A check that finds nothing names the likely causes.
        QVERIFY(!Control<QLabel>(*window, "noCandidateCausesLabel")->isVisible());
        w.parameterCheck({12, 999, 999, 999, 999, 999, 999});
        QTRY_COMPARE(w.candidateText("candidateCountLabel"),
                     QStringLiteral("候補はありません（観察に合う個体値がありません）"));
        QVERIFY(Control<QLabel>(*window, "noCandidateCausesLabel")->isVisible());
        QCOMPARE(w.candidateText("noCandidateCausesLabel"),
                 QStringLiteral(
                     "考えられる原因:\n・戦って基礎ポイントを得ている（基礎ポイントは計算に入りません）\n"
                     "・ケルナドの種類が違う（選んでいたのは 012 データ）\n"
                     "・数値の打ちまちがい（レベル、パラメータ）"));
        QVERIFY(!Control<QWidget>(*window, "observationPlanBox")->isVisible());
    }

    void loadingIntoAListThatHoldsRowsAsksFirst() {
        Window w;
        SelectSpecies(*w.main, Test001);
        w.addObservation({10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0});
        QAbstractItemView* observations = w.observations();
        const QString typed = Rows(observations)[0];
        // Blank lines between the rows, as a hand-written file may have them.
        QVERIFY(WriteAll(path("TWO.TXT"), "5 22 11 10 12 11 11 0 0 0 0 0\r\n\r\n"
                                          "6 22 11 10 12 11 11 0 0 0 0 0\r\n"));
        const QString five = QStringLiteral("  5  22  11  10  12  11  11  0  0  0  0  0");
        const QString six = QStringLiteral("  6  22  11  10  12  11  11  0  0  0  0  0");
        using C = korvale::ListLoadChoice;
        const struct {
            C answer;
            QStringList rows;
        } cases[] = {
            {C::Cancel, {typed}},
            {C::Append, {typed, five, six}},
            {C::Replace, {five, six}},
        };
        for (const auto& c : cases) {
            QTest::mouseClick(w.button("clearObservationsButton"), Qt::LeftButton);
            w.addObservation({10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0});
            MessageBoxCatcher boxes;
            boxes.answerWith(Answer(c.answer));
            {
                FileDialogDriver files(path("TWO.TXT"));
                ChooseFromContextMenu(observations, QPoint(5, 100), LoadObservations);
            }
            QCOMPARE(boxes.seen().size(), 1u);
            QCOMPARE(boxes.seen()[0].text,
                     QStringLiteral("プログラム一覧には 1 行あります。\nTWO.TXT の 2 行をどうしますか？"));
            QCOMPARE(boxes.seen()[0].buttons.size(), 3);
            QCOMPARE(Rows(observations), c.rows);
        }
        // An empty list takes the file without asking.
        QTest::mouseClick(w.button("clearObservationsButton"), Qt::LeftButton);
        MessageBoxCatcher boxes;
        {
            FileDialogDriver files(path("TWO.TXT"));
            ChooseFromContextMenu(observations, QPoint(5, 100), LoadObservations);
        }
        QVERIFY(boxes.seen().empty());
        QCOMPARE(Rows(observations), QStringList({five, six}));
    }

    void theObservationFileNamesItsSpecies() {
        Window w;
        SelectSpecies(*w.main, Sample002);
        w.addObservation({10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0});
        {
            FileDialogDriver files(path("SAMPLE.TXT"));
            ChooseFromContextMenu(w.observations(), QPoint(5, 100), SaveObservations);
        }
        QCOMPARE(ReadAll(path("SAMPLE.TXT")), QByteArray("002 \x83T\x83\x93\x83v\x83\x8b\r\n"
                                                         " 10  31  20  21  25  27  23  0  0  0  0  0\r\n"));

        // Loaded while another species is selected, the file selects its own.
        Window later;
        SelectSpecies(*later.main, Test001);
        {
            FileDialogDriver files(path("SAMPLE.TXT"));
            ChooseFromContextMenu(later.observations(), QPoint(5, 100), LoadObservations);
        }
        QCOMPARE(Rows(later.observations()), Rows(w.observations()));
        QCOMPARE(later.main->speciesList()->currentRow(), Sample002);
        QVERIFY(later.main->speciesList()->item(Sample002)->isSelected());

        // A species the table lacks refuses the file; nothing changes.
        QVERIFY(WriteAll(path("OTHER.TXT"), "099 \x83T\x83\x93\x83v\x83\x8b\r\n"
                                            "5 22 11 10 12 11 11 0 0 0 0 0\r\n"));
        SelectSpecies(*later.main, Test001);
        MessageBoxCatcher boxes;
        {
            FileDialogDriver files(path("OTHER.TXT"));
            ChooseFromContextMenu(later.observations(), QPoint(5, 100), LoadObservations);
        }
        QCOMPARE(boxes.seen().size(), 1u);
        QCOMPARE(boxes.seen()[0].text,
                 QStringLiteral("OTHER.TXTの1行目を読みこめません: 番号 99 のケルナドはいません"));
        QCOMPARE(Rows(later.observations()), Rows(w.observations()));
        QCOMPARE(later.main->speciesList()->currentRow(), Test001);
    }

    // Rows entered for one species are never appended to those of another,
    // which the file would select: the question names the file's species, and
    // 後ろに追加 is refused naming both; replacing stays possible.
    void rowsOfAnotherSpeciesAreNotAppended() {
        Window w;
        SelectSpecies(*w.main, Test001);
        w.addObservation({10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0});
        const QStringList typed = Rows(w.observations());
        QVERIFY(WriteAll(path("SAMPLE.TXT"), "002 \x83T\x83\x93\x83v\x83\x8b\r\n"
                                             "5 22 11 10 12 11 11 0 0 0 0 0\r\n"));
        {
            // The question offers only what it will do: no 後ろに追加.
            MessageBoxCatcher boxes;
            FileDialogDriver files(path("SAMPLE.TXT"));
            ChooseFromContextMenu(w.observations(), QPoint(5, 100), LoadObservations);
            QTRY_COMPARE(boxes.seen().size(), 1u);
            QCOMPARE(
                boxes.seen()[0].text,
                QStringLiteral(
                    "プログラム一覧には 1 行あります。\nSAMPLE.TXT の 1 行（002 サンプル）をどうしますか？\n"
                    "（001 テスト の行の後ろに追加することはできません）"));
            QCOMPARE(boxes.seen()[0].buttons.size(), 2);
            QVERIFY(boxes.seen()[0].buttons.contains(Answer(korvale::ListLoadChoice::Replace)));
            QVERIFY(boxes.seen()[0].buttons.contains(Answer(korvale::ListLoadChoice::Cancel)));
        }
        QCOMPARE(Rows(w.observations()), typed);
        QCOMPARE(w.main->catalogue().selectedRow(), Test001);

        MessageBoxCatcher boxes;
        boxes.answerWith(Answer(korvale::ListLoadChoice::Replace));
        {
            FileDialogDriver files(path("SAMPLE.TXT"));
            ChooseFromContextMenu(w.observations(), QPoint(5, 100), LoadObservations);
        }
        QCOMPARE(Rows(w.observations()),
                 QStringList{QStringLiteral("  5  22  11  10  12  11  11  0  0  0  0  0")});
        QCOMPARE(w.main->catalogue().selectedRow(), Sample002);
    }

    void listsSurviveASaveAndLoad() {
        Window w;
        SelectSpecies(*w.main, Test001);
        w.addObservation({10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0});
        w.addObservation({100, 228, 155, 173, 211, 231, 189, 1, 0, 0, 0, 10});
        QAbstractItemView* observations = w.observations();
        const QStringList rows = Rows(observations);

        {
            FileDialogDriver files(path("OBSERVE.TXT"));
            ChooseFromContextMenu(observations, QPoint(5, 100), SaveObservations);
            QCOMPARE(files.seen.size(), 1u);
            const FileDialogDriver::Seen& dialog = files.seen[0];
            QCOMPARE(dialog.title,
                     QString::fromStdString(korvale::ListSaveDialogTitle(korvale::ListKind::Observation)));
            QVERIFY(dialog.save && dialog.ownDialog);
            QCOMPARE(dialog.filters, QStringList{QStringLiteral("テキストファイル(*.TXT)")});
            QCOMPARE(dialog.suffix, QStringLiteral("TXT"));
            QCOMPARE(dialog.folder, QDir::currentPath());
        }
        // The species selected when saving comes first, as the species list names it.
        QCOMPARE(ReadAll(path("OBSERVE.TXT")), QByteArray("001 \x83\x65\x83X\x83g\r\n"
                                                          " 10  31  20  21  25  27  23  0  0  0  0  0\r\n"
                                                          "100 228 155 173 211 231 189  1  0  0  0 10\r\n"));

        // In a later session: a fresh window, the list loaded back, ready to check.
        Window later;
        QAbstractItemView* loaded = later.observations();
        QVERIFY(!later.button("startProgramCheckButton")->isEnabled());
        {
            FileDialogDriver files(path("OBSERVE.TXT"));
            ChooseFromContextMenu(loaded, QPoint(5, 100), LoadObservations);
            QCOMPARE(files.seen.size(), 1u);
            QCOMPARE(files.seen[0].title,
                     QString::fromStdString(korvale::ListLoadDialogTitle(korvale::ListKind::Observation)));
            QVERIFY(!files.seen[0].save);
        }
        QCOMPARE(Rows(loaded), rows);
        QVERIFY(later.button("startProgramCheckButton")->isEnabled());

        // The defeat list, from a file written by hand: names as the species list shows them.
        QVERIFY(WriteAll(path("DEFEATS.TXT"),
                         QByteArray("1 \x83\x65\x83X\x83g\n002\t\x83T\x83\x93\x83v\x83\x8b\n")));
        later.main->pageTabs()->setCurrentIndex(PlannerPageIndex);
        {
            FileDialogDriver files(path("DEFEATS.TXT"));
            ChooseFromContextMenu(later.defeats(), QPoint(5, 100), LoadDefeats);
        }
        QCOMPARE(Rows(later.defeats()),
                 QStringList({QStringLiteral("001 テスト"), QStringLiteral("002 サンプル")}));
        QVERIFY(later.button("sumDefeatsButton")->isEnabled());
        {
            FileDialogDriver files(path("DEFEATS2.TXT"));
            ChooseFromContextMenu(later.defeats(), QPoint(5, 100), SaveDefeats);
        }
        QCOMPARE(ReadAll(path("DEFEATS2.TXT")),
                 QByteArray("001 \x83\x65\x83X\x83g\r\n002 \x83T\x83\x93\x83v\x83\x8b\r\n"));
    }

    // Names the data file allows: all digits, and a character with two codes
    // in code page 932 (纊 0xED40, which comes back from Unicode as 0xFA5C).
    void listsOfUnusualNamesSaveAndLoad() {
        auto renamed = [](MainWindow& main) {
            korvale::SpeciesTable table = main.catalogue().table();
            table.records[Test001].setName("001 5");
            table.records[Sample002].setName("002 \xED\x40");
            main.catalogue().setTable(table);
        };
        Window w;
        renamed(*w.main);
        SelectSpecies(*w.main, Test001);
        w.addObservation({10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0});
        MessageBoxCatcher boxes;
        {
            FileDialogDriver files(path("DIGITS.TXT"));
            ChooseFromContextMenu(w.observations(), QPoint(5, 100), SaveObservations);
        }
        QCOMPARE(ReadAll(path("DIGITS.TXT")), QByteArray("001 5\r\n"
                                                         " 10  31  20  21  25  27  23  0  0  0  0  0\r\n"));
        Window later;
        renamed(*later.main);
        SelectSpecies(*later.main, Sample002);
        {
            FileDialogDriver files(path("DIGITS.TXT"));
            ChooseFromContextMenu(later.observations(), QPoint(5, 100), LoadObservations);
        }
        QVERIFY(boxes.seen().empty());
        QCOMPARE(Rows(later.observations()), Rows(w.observations()));
        QCOMPARE(later.main->catalogue().selectedRow(), Test001);

        // The defeat row shows 纊 and is saved in the data file's own code.
        SelectSpecies(*w.main, Sample002);
        w.main->pageTabs()->setCurrentIndex(PlannerPageIndex);
        QTest::mouseClick(w.button("addDefeatButton"), Qt::LeftButton);
        QCOMPARE(Rows(w.defeats()), QStringList{QStringLiteral("002 纊")});
        {
            FileDialogDriver files(path("KISO.TXT"));
            ChooseFromContextMenu(w.defeats(), QPoint(5, 100), SaveDefeats);
        }
        QVERIFY(boxes.seen().empty());
        QCOMPARE(ReadAll(path("KISO.TXT")), QByteArray("002 \xED\x40\r\n"));
    }

    void refusedFilesAndRowsChangeNothing() {
        Window w;
        w.addObservation({10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0});
        QAbstractItemView* observations = w.observations();
        const QStringList before = Rows(observations);
        MessageBoxCatcher boxes;

        // A malformed row: the whole file is refused, naming the line.
        QVERIFY(WriteAll(path("BAD.TXT"),
                         "5 22 11 10 12 11 11 0 0 0 0 0\r\n101 22 11 10 12 11 11 0 0 0 0 0\r\n"));
        {
            FileDialogDriver files(path("BAD.TXT"));
            ChooseFromContextMenu(observations, QPoint(5, 100), LoadObservations);
        }
        QCOMPARE(boxes.seen().size(), 1u);
        QCOMPARE(boxes.seen()[0].text,
                 QStringLiteral("BAD.TXTの2行目を読みこめません: レベル 101 は1～100の範囲外です"));
        QCOMPARE(boxes.seen()[0].caption, ErrorCaption);
        QCOMPARE(Rows(observations), before);
        QVERIFY(w.button("startProgramCheckButton")->isEnabled());

        // A row the list could not read back is not saved; the old file stays.
        boxes.clear();
        QVERIFY(WriteAll(path("KEPT.TXT"), "old"));
        // No field lets such a row in: it is put into the open creature's list directly.
        w.main->kept().roster().addObservation("  0  22  11  10  12  11  11  0  0  0  0  0", "");
        {
            FileDialogDriver files(path("KEPT.TXT"));
            ChooseFromContextMenu(observations, QPoint(5, 100), SaveObservations);
            QVERIFY(files.seen.empty());
        }
        QCOMPARE(boxes.seen().size(), 1u);
        QCOMPARE(
            boxes.seen()[0].text,
            QStringLiteral("プログラム一覧の2行目はファイルに保存できません: レベル 0 は1～100の範囲外です"));
        QCOMPARE(ReadAll(path("KEPT.TXT")), QByteArray("old"));

        // A write that fails on the way (a full disk) is told, and leaves no partial file.
        boxes.clear();
        ClickRow(observations, 1);
        QTest::mouseClick(w.button("deleteObservationButton"), Qt::LeftButton);
        {
            FileDialogDriver files(path("NEW.TXT"));
            const FileSizeLimit full(16);
            ChooseFromContextMenu(observations, QPoint(5, 100), SaveObservations);
        }
        QCOMPARE(boxes.seen().size(), 1u);
        QCOMPARE(boxes.seen()[0].text,
                 QStringLiteral("プログラム一覧の %1 への書きこみに失敗しました").arg(path("NEW.TXT")));
        QCOMPARE(boxes.seen()[0].icon, QMessageBox::Critical);
        QVERIFY(!QFile::exists(path("NEW.TXT")));
    }
};

QTEST_MAIN(CandidatesTest)
#include "candidates_test.moc"
