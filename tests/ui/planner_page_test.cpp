#include "app/main_window.h"
#include "ui/help_context.h"
#include "ui/planner/planner_page.h"
#include "ui_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

constexpr int Hitotsume = 2; // 003 ヒトツメ: HP 34, AT 45, DF 40, AG 50, SA 100, SD 50
constexpr int Ookina = 4;    // 005 オオキナ: HP 255, AT 10, DF 10, AG 5, SA 10, SD 10

PlannerPage* ShowPlannerPage(MainWindow& main) {
    QTabBar* tabs = main.pageTabs()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    return main.plannerPage();
}

QString Text(PlannerPage* page, const char* label) {
    auto* l = page->findChild<QLabel*>(label);
    return l ? l->text() : QStringLiteral("<missing %1>").arg(label);
}

QStringList Texts(PlannerPage* page, const QStringList& labels) {
    QStringList texts;
    for (const QString& name : labels)
        texts << Text(page, name.toUtf8().constData());
    return texts;
}

const QStringList CountLabels = {"hpDefeatCountLabel",      "hpDopedDefeatCountLabel",
                                 "attackDefeatCountLabel",  "attackDopedDefeatCountLabel",
                                 "defenseDefeatCountLabel", "defenseDopedDefeatCountLabel",
                                 "specialDefeatCountLabel", "specialDopedDefeatCountLabel",
                                 "speedDefeatCountLabel",   "speedDopedDefeatCountLabel"};
const QStringList TotalLabels = {"hpKisoTotalLabel", "attackKisoTotalLabel", "defenseKisoTotalLabel",
                                 "specialKisoTotalLabel", "speedKisoTotalLabel"};

void Click(PlannerPage* page, const char* button) {
    auto* b = page->findChild<QPushButton*>(button);
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

bool SumEnabled(PlannerPage* page) {
    return page->findChild<QPushButton*>("sumDefeatsButton")->isEnabled();
}

QAbstractItemView* DefeatList(PlannerPage* page) {
    return page->findChild<QAbstractItemView*>("defeatList");
}

int Count(QAbstractItemView* list) {
    return list->model()->rowCount();
}

void AddSpecies(MainWindow& main, PlannerPage* page, int row) {
    SelectSpecies(main, row);
    Click(page, "addDefeatButton");
}

void ReSort(MainWindow& main) {
    QTest::mouseClick(main.sortButtons()->button(1), Qt::LeftButton);
}

} // namespace

class KisoPageTest : public QObject {
    Q_OBJECT
  private slots:
    void startsWithDesignTextsAndLayout() {
        auto main = MakeMainWindow();
        PlannerPage* page = ShowPlannerPage(*main);
        QCOMPARE(page->objectName(), QStringLiteral("plannerPage"));
        QCOMPARE(page->property(HelpContextProperty).toInt(), 26);

        struct Expect {
            const char* name;
            QRect geometry;             // width 0: sized to its text
            const char* text = nullptr; // the window's own glyphs; nullptr: its row's text
        };
        const Expect labels[] = {
            {"countHeading", {80, 4, 0, 0}},
            {"totalHeading", {134, 4, 0, 0}},
            {"plannerHpCaption", {8, 22, 0, 0}},
            {"plannerSpeedCaption", {8, 150, 0, 0}},
            {"hpDefeatCountLabel", {78, 22, 33, 15}},
            {"speedDefeatCountLabel", {78, 150, 33, 15}},
            {"hpDopedDefeatCountLabel", {80, 38, 28, 13}},
            {"speedDopedDefeatCountLabel", {80, 166, 28, 13}},
            {"hpDopedCountBrackets", {73, 38, 42, 13}, "(    )"},
            {"speedDopedCountBrackets", {73, 166, 42, 13}, "(    )"},
            {"hpKisoTotalLabel", {130, 22, 35, 13}},
            {"speedKisoTotalLabel", {130, 150, 35, 13}},
        };
        for (const Expect& e : labels) {
            auto* label = page->findChild<QLabel*>(e.name);
            QVERIFY2(label, e.name);
            QCOMPARE(label->text(), e.text ? QString::fromUtf8(e.text) : RowText(e.name));
            if (!e.text)
                QCOMPARE(label->toolTip(), RowHint(e.name));
            QCOMPARE(label->pos(), e.geometry.topLeft());
            if (e.geometry.width() > 0)
                QCOMPARE(label->size(), e.geometry.size());
            QCOMPARE(label->font().pixelSize(), 13);
        }
        QCOMPARE(Texts(page, CountLabels), QStringList(10, "9999"));
        QCOMPARE(Texts(page, TotalLabels), QStringList(5, "0"));
        QVERIFY(page->findChild<QLabel*>("specialDefeatCountLabel")->font().underline());

        const Expect buttons[] = {
            {"sumDefeatsButton", {192, 16, 50, 25}},
            {"addDefeatButton", {192, 56, 50, 25}},
            {"deleteDefeatButton", {192, 104, 50, 25}},
            {"clearDefeatsButton", {192, 136, 50, 25}},
        };
        for (const Expect& e : buttons) {
            auto* button = page->findChild<QPushButton*>(e.name);
            QVERIFY2(button, e.name);
            QCOMPARE(button->text(), RowText(e.name));
            QCOMPARE(button->geometry(), e.geometry);
            QCOMPARE(button->property(HelpContextProperty).toInt(), 26);
            QCOMPARE(button->toolTip(), RowHint(e.name));
            QVERIFY(!button->toolTip().isEmpty());
        }
        QVERIFY(!SumEnabled(page));
        QAbstractItemView* list = DefeatList(page);
        QCOMPARE(list->geometry(), QRect(256, 5, 107, 172));
        QCOMPARE(Count(list), 0);
        QCOMPARE(list->toolTip(), RowHint("defeatList"));
        QCOMPARE(list->property(HelpContextProperty).toInt(), 26);
    }

    void countsFollowTheSelectionAndSurviveAReSort() {
        auto main = MakeMainWindow();
        PlannerPage* page = ShowPlannerPage(*main);
        SelectSpecies(*main, Hitotsume);
        // とくしゅ comes from とくこう 100, not from とくぼう 50.
        const QStringList hitotsume = {"1853", "1101", "1401", "832",  "1576",
                                       "936",  "631",  "375",  "1261", "749"};
        QCOMPARE(Texts(page, CountLabels), hitotsume);

        SelectSpecies(*main, Ookina);
        QCOMPARE(Text(page, "hpDefeatCountLabel"), QStringLiteral("248"));
        QCOMPARE(Text(page, "hpDopedDefeatCountLabel"), QStringLiteral("147"));

        SelectSpecies(*main, Hitotsume);
        ReSort(*main);
        QCOMPARE(main->catalogue().selectedRow(), -1);
        QCOMPARE(Texts(page, CountLabels), hitotsume);
        // Counts only move on a selection; calling the update with none leaves them.
        main->plannerPage()->updateDefeatCounts();
        QCOMPARE(Texts(page, CountLabels), hitotsume);
    }

    void zeroBaseStatShowsADash() {
        auto main = MakeMainWindow();
        PlannerPage* page = ShowPlannerPage(*main);
        korvale::SpeciesTable table = main->catalogue().table();
        table.records[3].AT = 0;
        main->catalogue().setTable(table);
        SelectSpecies(*main, 3);
        QCOMPARE(Texts(page, CountLabels),
                 QStringList({"3151", "1871", "－", "－", "3151", "1871", "3151", "1871", "3151", "1871"}));
    }

    void addingDeletingAndClearingSwitchTheSumButton() {
        auto main = MakeMainWindow();
        PlannerPage* page = ShowPlannerPage(*main);
        QAbstractItemView* list = DefeatList(page);

        AddSpecies(*main, page, Hitotsume);
        QVERIFY(SumEnabled(page));
        Click(page, "addDefeatButton");
        Click(page, "addDefeatButton");
        QCOMPARE(Rows(list), QStringList(3, "003 ヒトツメ"));
        Click(page, "sumDefeatsButton");
        const QStringList triple = {"102", "135", "120", "300", "150"};
        QCOMPARE(Texts(page, TotalLabels), triple);
        QVERIFY(SumEnabled(page));
        QVERIFY(!QApplication::overrideCursor());

        // Deleting with no row selected does nothing.
        Click(page, "deleteDefeatButton");
        QCOMPARE(Count(list), 3);
        ClickRow(list, 0);
        Click(page, "deleteDefeatButton");
        QCOMPARE(Count(list), 2);
        QVERIFY(SumEnabled(page));
        ClickRow(list, 0);
        Click(page, "deleteDefeatButton");
        ClickRow(list, 0);
        Click(page, "deleteDefeatButton");
        QCOMPARE(Count(list), 0);
        QVERIFY(!SumEnabled(page));
        QCOMPARE(Texts(page, TotalLabels), triple);

        AddSpecies(*main, page, Ookina);
        QVERIFY(SumEnabled(page));
        Click(page, "clearDefeatsButton");
        QCOMPARE(Count(list), 0);
        QVERIFY(!SumEnabled(page));
        QCOMPARE(Texts(page, TotalLabels), triple);

        // Totals start from zero on every run.
        AddSpecies(*main, page, Ookina);
        Click(page, "sumDefeatsButton");
        QCOMPARE(Texts(page, TotalLabels), QStringList({"255", "10", "10", "10", "5"}));
    }

    void deleteKeyRemovesTheSelectedRowOnly() {
        auto main = MakeMainWindow();
        PlannerPage* page = ShowPlannerPage(*main);
        QAbstractItemView* list = DefeatList(page);
        AddSpecies(*main, page, 0);
        AddSpecies(*main, page, Hitotsume);
        AddSpecies(*main, page, Ookina);

        list->setFocus();
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(Count(list), 3);

        ClickRow(list, 1);
        QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(Rows(list), QStringList({"001 テスト", "005 オオキナ"}));
        // The deleted row leaves no selection behind, so a second press takes nothing.
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(Count(list), 2);

        ClickRow(list, 0);
        QTest::keyClick(list, Qt::Key_Delete);
        ClickRow(list, 0);
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(Count(list), 0);
        QVERIFY(!SumEnabled(page));
    }

    void totalsFollowRowNumbersAcrossAReSort() {
        auto main = MakeMainWindow();
        PlannerPage* page = ShowPlannerPage(*main);
        QAbstractItemView* list = DefeatList(page);
        AddSpecies(*main, page, 1);
        AddSpecies(*main, page, Hitotsume);
        AddSpecies(*main, page, Ookina);
        Click(page, "sumDefeatsButton");
        const QStringList totals = {"409", "100", "115", "220", "85"};
        QCOMPARE(Texts(page, TotalLabels), totals);

        ReSort(*main);
        QCOMPARE(main->catalogue().selectedRow(), -1);
        // With no species selected, 追加 adds nothing.
        Click(page, "addDefeatButton");
        QCOMPARE(Count(list), 3);
        Click(page, "sumDefeatsButton");
        QCOMPARE(Texts(page, TotalLabels), totals);
    }
};

QTEST_MAIN(KisoPageTest)
#include "planner_page_test.moc"
