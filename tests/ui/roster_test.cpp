// The player's creatures, kept without a save: typed rows there again after a
// restart with their species selected, two windows on one store, a damaged
// store set aside, a full disk refused, and the window 「手持ちのケルナド」
// driven as a player drives it.

#include "app/main_window.h"
#include "core/pages/observation_fields.h"
#include "core/pages/planner_page.h"
#include "core/roster/roster.h"
#include "core/store/creature_store.h"
#include "core/text/sjis_codec.h"
#include "ui/roster/kept_creatures.h"
#include "ui_support.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int ProgramPageIndex = 2;
// Fixture species: row 0 is 001 テスト, row 1 is 002 サンプル.
constexpr int Test001 = 0;
constexpr int Sample002 = 1;

QAbstractItemView* Observations(MainWindow& main) {
    return Control<QAbstractItemView>(main, "observationList");
}

// An observation typed into the program check's fields and added, as a player does.
void AddObservation(MainWindow& main, const QList<int>& values) {
    main.pageTabs()->setCurrentIndex(ProgramPageIndex);
    for (int i = 0; i < 12; ++i)
        TypeInto(Control<QLineEdit>(main, ObservationFieldNames[i]), QString::number(values.value(i)));
    QTest::mouseClick(Control<QPushButton>(main, "addObservationButton"), Qt::LeftButton);
}

const QList<int> Lv10{10, 31, 20, 21, 25, 27, 23, 0, 0, 0, 0, 0};
const QList<int> Lv11{11, 33, 21, 23, 29, 31, 25, 0, 0, 0, 2, 0};

// The roster window, opened with Ctrl+K in the main window.
QWidget* OpenRoster(MainWindow& main) {
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    QTest::keyClick(&main, Qt::Key_K, Qt::ControlModifier);
    QWidget* window = main.findChild<QWidget*>("rosterWindow");
    if (!QTest::qWaitFor([&] { return window || (window = main.findChild<QWidget*>("rosterWindow")); }))
        qFatal("no roster window");
    QTest::qWaitFor([&] { return window->isVisible(); });
    return window;
}

QStringList RosterNames(QWidget* roster) {
    auto* table = Control<QAbstractItemView>(*roster, "rosterTable");
    QStringList names;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        names << table->model()->index(row, 0).data().toString();
    return names;
}

void Press(QWidget* window, const char* button) {
    QTest::mouseClick(Control<QPushButton>(*window, button), Qt::LeftButton);
}

} // namespace

class RosterTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder_;

    QString store() const { return folder_.filePath("korvale/korvale.db"); }

  private slots:
    void init() {
        // Each test starts with nothing kept.
        QDir(folder_.filePath("korvale")).removeRecursively();
    }

    void aTypedObservationIsThereAgainAfterARestart() {
        {
            MessageBoxCatcher boxes;
            auto first = MakeMainWindow(store());
            // A first start is the start it always was: nothing said, nothing selected.
            QVERIFY(boxes.seen().empty());
            QCOMPARE(first->catalogue().selectedRow(), -1);
            QCOMPARE(Observations(*first)->model()->rowCount(), 0);
            SelectSpecies(*first, Sample002);
            AddObservation(*first, Lv10);
            SelectSpecies(*first, Test001);
            QCOMPARE(Rows(Observations(*first)).size(), 1);
        }
        auto again = MakeMainWindow(store());
        QCOMPARE(Rows(Observations(*again)),
                 QStringList{QStringLiteral(" 10  31  20  21  25  27  23  0  0  0  0  0")});
        // The open creature's species is selected again, not the one selected last.
        QCOMPARE(again->catalogue().selectedRow(), Sample002);
        QVERIFY(Control<QPushButton>(*again, "startProgramCheckButton")->isEnabled());
        QCOMPARE(RosterNames(OpenRoster(*again)), QStringList{QStringLiteral("サンプル 1")});
    }

    void twoWindowsKeepBothAndShowEachOthersChanges() {
        auto a = MakeMainWindow(store());
        auto b = MakeMainWindow(store());
        SelectSpecies(*a, Test001);
        AddObservation(*a, Lv10);
        QWidget* rosterB = OpenRoster(*b);
        // B reads A's change within a second (it asks the store twice a second).
        QTRY_COMPARE_WITH_TIMEOUT(RosterNames(rosterB), QStringList{QStringLiteral("テスト 1")}, 3000);

        // B makes a creature of its own: A keeps its own open, and lists both.
        SelectSpecies(*b, Sample002);
        Press(rosterB, "newCreatureButton");
        AddObservation(*b, Lv10);
        QWidget* rosterA = OpenRoster(*a);
        QTRY_COMPARE_WITH_TIMEOUT(RosterNames(rosterA).size(), 2, 3000);
        QCOMPARE(a->kept().roster().openCreature()->name, "テスト 1");

        // The same creature changed in B: the later change stands, and A says so.
        MessageBoxCatcher boxes;
        auto* tableB = Control<QAbstractItemView>(*rosterB, "rosterTable");
        const int row = RosterNames(rosterB).indexOf(QStringLiteral("テスト 1"));
        ClickRow(tableB, row);
        Press(rosterB, "openCreatureButton");
        QCOMPARE(b->kept().roster().openCreature()->name, "テスト 1");
        AddObservation(*b, Lv11);
        QTRY_COMPARE_WITH_TIMEOUT(Observations(*a)->model()->rowCount(), 2, 3000);
        QTRY_VERIFY(!boxes.seen().empty());
        QCOMPARE(
            boxes.seen().front().text,
            QStringLiteral(
                "「テスト 1」は、ほかのウィンドウで変更されました。変更されたあとの内容を表示しています"));
    }

    void aDamagedStoreIsSetAsideUntouched() {
        QVERIFY(QDir().mkpath(folder_.filePath("korvale")));
        const QByteArray garbage(3000, 'x');
        {
            QFile file(store());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage);
        }
        MessageBoxCatcher boxes;
        auto main = MakeMainWindow(store());
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        const QStringList aside = QDir(folder_.filePath("korvale")).entryList({"korvale.db.damaged-*"});
        QCOMPARE(aside.size(), 1);
        const QString asidePath = folder_.filePath("korvale/" + aside[0]);
        QCOMPARE(boxes.seen()[0].text, QString::fromStdString(korvale::StoreSetAsideMessage(
                                           QDir::cleanPath(store()).toStdString(), asidePath.toStdString())));
        QFile kept(asidePath);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), garbage);
        QVERIFY(main->kept().roster().creatures().empty());
        // The new store keeps what comes next.
        SelectSpecies(*main, Test001);
        AddObservation(*main, Lv10);
        main.reset();
        auto again = MakeMainWindow(store());
        QCOMPARE(Observations(*again)->model()->rowCount(), 1);
    }

    void aChangeAFullDiskRefusesIsTakenBack() {
        auto main = MakeMainWindow(store());
        SelectSpecies(*main, Test001);
        AddObservation(*main, Lv10);
        MessageBoxCatcher boxes;
        {
            const FileSizeLimit full(0);
            // Enough rows to need more of the file than it has.
            for (int i = 0; i < 40 && boxes.seen().empty(); ++i)
                AddObservation(*main, Lv11);
        }
        QTRY_VERIFY(!boxes.seen().empty());
        QVERIFY2(
            boxes.seen().front().text.startsWith(QStringLiteral("手持ちのケルナドを保存できませんでした")),
            qPrintable(boxes.seen().front().text));
        const int shown = Observations(*main)->model()->rowCount();
        main.reset();
        // What the window shows is what the store kept.
        auto again = MakeMainWindow(store());
        QCOMPARE(Observations(*again)->model()->rowCount(), shown);
        AddObservation(*again, Lv11);
        QCOMPARE(Observations(*again)->model()->rowCount(), shown + 1);
    }

    void theRosterWindowsCommands() {
        auto main = MakeMainWindow(store());
        SelectSpecies(*main, Test001);
        AddObservation(*main, Lv10);
        QWidget* roster = OpenRoster(*main);
        QCOMPARE(roster->windowTitle(), QString::fromUtf8(korvale::RosterTitle));
        auto* table = Control<QAbstractItemView>(*roster, "rosterTable");
        QCOMPARE(table->model()->headerData(3, Qt::Horizontal).toString(),
                 QString::fromUtf8(korvale::RosterHeadings[3]));
        QCOMPARE(table->model()->index(0, 2).data().toString(), QStringLiteral("Lv 10"));
        QCOMPARE(table->model()->index(0, 3).data().toString(), QStringLiteral("45 個"));

        // Renamed through a small dialog.
        QTimer::singleShot(50, [] {
            auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setTextValue(QStringLiteral("ぴょん"));
            dialog->accept();
        });
        ClickRow(table, 0);
        Press(roster, "renameCreatureButton");
        QCOMPARE(RosterNames(roster), QStringList{QStringLiteral("ぴょん")});

        // A new one opens empty; the first opens back with its rows.
        Press(roster, "newCreatureButton");
        QCOMPARE(Observations(*main)->model()->rowCount(), 0);
        QCOMPARE(RosterNames(roster).size(), 2);
        ClickRow(table, RosterNames(roster).indexOf(QStringLiteral("ぴょん")));
        Press(roster, "openCreatureButton");
        QCOMPARE(Observations(*main)->model()->rowCount(), 1);

        // Deleted and taken back.
        ClickRow(table, RosterNames(roster).indexOf(QStringLiteral("ぴょん")));
        Press(roster, "deleteCreatureButton");
        QCOMPARE(RosterNames(roster), QStringList{QStringLiteral("テスト 1")});
        QCOMPARE(Observations(*main)->model()->rowCount(), 0);
        Press(roster, "undoDeleteButton");
        QCOMPARE(RosterNames(roster).size(), 2);
        QCOMPARE(Observations(*main)->model()->rowCount(), 1);

        // Every creature to a file and back into a fresh store: merged, never doubled.
        const QString file = folder_.filePath("KORVALE-CREATURES.TXT");
        {
            FileDialogDriver dialogs(file);
            Press(roster, "saveCreaturesButton");
        }
        QVERIFY(QFile::exists(file));
        main.reset();
        QDir(folder_.filePath("korvale")).removeRecursively();
        auto other = MakeMainWindow(store());
        QWidget* otherRoster = OpenRoster(*other);
        MessageBoxCatcher boxes;
        for (int round = 0; round < 2; ++round) {
            FileDialogDriver dialogs(file);
            Press(otherRoster, "loadCreaturesButton");
        }
        QCOMPARE(boxes.seen().size(), std::size_t{2});
        QCOMPARE(boxes.seen()[0].text, QStringLiteral("2 匹を読みこみました（新しく 2 匹）"));
        QVERIFY(boxes.seen()[1].text.contains(QStringLiteral("そのままです")));
        QCOMPARE(RosterNames(otherRoster).size(), 2);

        // One creature as text, pasted back: the same one, not a copy.
        ClickRow(Control<QAbstractItemView>(*otherRoster, "rosterTable"), 0);
        Press(otherRoster, "copyCreatureButton");
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("KORVALE-CREATURES\t1\n")));
        boxes.clear();
        Press(otherRoster, "pasteCreaturesButton");
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(RosterNames(otherRoster).size(), 2);
    }

    // A creature kept while another species file was read: its defeat row of a
    // species this file lacks is marked, and no total counts it unsaid.
    void aDefeatRowOfAnotherSpeciesFileIsMarkedAndLeftOut() {
        {
            korvale::Creature c;
            c.id = "from-elsewhere";
            c.name = "よそ";
            c.defeats = {korvale::Cp932FromUtf8("001 テスト"), korvale::Cp932FromUtf8("009 ベツモノ")};
            c.created = c.changed = 1;
            QVERIFY(QDir().mkpath(folder_.filePath("korvale")));
            auto kept = korvale::CreatureStore::Open(store().toStdString(), 0);
            QVERIFY(kept->put({c.id, korvale::CreatureRecordText(c)}) && kept->setOpenCreature(c.id));
        }
        auto main = MakeMainWindow(store());
        main->pageTabs()->setCurrentIndex(3);
        auto* defeats = Control<QAbstractItemView>(*main, "defeatList");
        QCOMPARE(Rows(defeats), (QStringList{QStringLiteral("001 テスト"), QStringLiteral("009 ベツモノ")}));
        QCOMPARE(ToolTipAt(defeats, RowPoint(defeats, 1)), QString::fromUtf8(korvale::UnknownDefeatRowHint));
        QCOMPARE(ToolTipAt(defeats, RowPoint(defeats, 0)), RowHint("defeatList"));
        MessageBoxCatcher boxes;
        QTest::mouseClick(Control<QPushButton>(*main, "sumDefeatsButton"), Qt::LeftButton);
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        const QString leftOut =
            QStringLiteral("基礎ポイント計算リストの 1 "
                           "行は、読みこんでいるケルナドデータにないケルナドのため合計に入っていません");
        QCOMPARE(boxes.seen()[0].text, leftOut);
        QCOMPARE(Control<QLabel>(*main, "hpKisoTotalLabel")->text(), QStringLiteral("50"));

        // Taken into an observation's gained base points: the same word.
        SelectSpecies(*main, Test001);
        AddObservation(*main, Lv10);
        boxes.clear();
        ChooseForRow(
            Observations(*main), 0, QString::fromUtf8(korvale::GainedMenuText), [&](QDialog* dialog) {
                QTest::mouseClick(dialog->findChild<QPushButton*>("gainedFromDefeatListButton"),
                                  Qt::LeftButton);
                QCOMPARE(dialog->findChild<QLineEdit*>("gainedHPEdit")->text(), QStringLiteral("50"));
                dialog->reject();
            });
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(boxes.seen()[0].text, leftOut);
    }

    void aParameterCheckObservationBecomesACreature() {
        auto main = MakeMainWindow(store());
        SelectSpecies(*main, Test001);
        main->pageTabs()->setCurrentIndex(1);
        const char* fields[] = {"checkLevelEdit",         "checkHpEdit",
                                "checkAttackEdit",        "checkDefenseEdit",
                                "checkSpecialAttackEdit", "checkSpecialDefenseEdit",
                                "checkSpeedEdit"};
        for (int i = 0; i < 7; ++i)
            TypeInto(Control<QLineEdit>(*main, fields[i]), QString::number(Lv10[i]));
        Control<QAction>(*main, "checkResultListKeepAction")->trigger();
        QWidget* roster = main->findChild<QWidget*>("rosterWindow");
        QVERIFY(roster && roster->isVisible());
        QCOMPARE(RosterNames(roster), QStringList{QStringLiteral("テスト 1")});
        QCOMPARE(Rows(Observations(*main)),
                 QStringList{QStringLiteral(" 10  31  20  21  25  27  23  0  0  0  0  0")});
    }
};

QTEST_MAIN(RosterTest)
#include "roster_test.moc"
