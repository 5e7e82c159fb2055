// The behaviour cases of tests/cases, typed and clicked into the real window:
// the same rows the logic tests and the browser tests pass, so that a face
// that drifts from the other fails.
//
// Mouse events go through the window system, as a person's clicks do.
#define QTEST_QPA_MOUSE_HANDLING
#include "../cases/case_file.h"
#include "core/pages/calc_page.h"
#include "ui_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The control both faces give this accessible name; a button is named by its
// caption, a result label by its description (its name is the value it shows).
QWidget* Named(MainWindow& main, const QString& name) {
    QWidget* found = nullptr;
    for (QWidget* w : main.findChildren<QWidget*>()) {
        QString shown = qobject_cast<QLabel*>(w) ? w->accessibleDescription() : w->accessibleName();
        if (shown.isEmpty())
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                shown = button->text().remove(QLatin1Char('&'));
        // Two pages have a button of one caption: the one in view.
        if (shown == name && (!found || w->isVisible()))
            found = w;
    }
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

void ClickTab(MainWindow& main, const QString& caption) {
    QTabBar* bar = main.pageTabs()->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == caption) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            QTRY_COMPARE(main.pageTabs()->currentIndex(), i);
            return;
        }
    qFatal("no page %s", qPrintable(caption));
}

// Shows the page that holds the control.
void ShowPageOf(MainWindow& main, QWidget* control) {
    QTabWidget* tabs = main.pageTabs();
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(control) && tabs->currentIndex() != i)
            ClickTab(main, tabs->tabText(i));
}

void SelectSpeciesNumbered(MainWindow& main, const std::string& number) {
    const QString prefix = QString::number(std::stoi(number)).rightJustified(3, QLatin1Char('0'));
    for (int row = 0; row < main.speciesList()->count(); ++row)
        if (main.speciesList()->item(row)->text().startsWith(prefix + QLatin1Char(' '))) {
            SelectSpecies(main, row);
            QCOMPARE(main.catalogue().selectedRow(), row);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no species %1").arg(prefix)));
}

// Types into the field and leaves it with Tab; the warning it gives, if any.
QString TypeAndLeave(MainWindow& main, QLineEdit* field, const QString& text) {
    MessageBoxCatcher boxes;
    ShowPageOf(main, field);
    TypeInto(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    QTest::qWait(50);
    return boxes.seen().empty() ? QString() : boxes.seen().back().text;
}

QStringList Joined(const BehaviourCase& c, std::initializer_list<std::size_t> cells) {
    QStringList out;
    for (std::size_t cell : cells)
        for (const std::string& word : c.words(cell))
            out << Text(word);
    return out;
}

} // namespace

class BehaviourCasesTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { main_ = MakeMainWindow(); }
    void cleanup() { main_.reset(); }

    void fieldsPassOrWarn() {
        for (const BehaviourCase& c : ReadBehaviourCases("fields.tsv")) {
            auto* field = qobject_cast<QLineEdit*>(Named(*main_, Text(c.at(0))));
            QVERIFY(field);
            const QString before = field->text();
            QCOMPARE(TypeAndLeave(*main_, field, Text(c.at(1))), Text(c.at(2)));
            if (!c.at(2).empty())
                QCOMPARE(TypeAndLeave(*main_, field, before), QString());
        }
    }

    void calculationShowsTheResults() {
        const char* results[] = {"ＨＰ 個体値",       "ＨＰ 基礎LV",       "こうげき 基礎LV",
                                 "ぼうぎょ 基礎LV",   "とくしゅ 基礎LV",   "すばやさ 基礎LV",
                                 "ＨＰ 計算結果",     "こうげき 計算結果", "ぼうぎょ 計算結果",
                                 "とくこう 計算結果", "とくぼう 計算結果", "すばやさ 計算結果"};
        for (const BehaviourCase& c : ReadBehaviourCases("calc.tsv")) {
            SelectSpeciesNumbered(*main_, c.at(0));
            const QStringList typed = QStringList{Text(c.at(1))} + Joined(c, {2, 3});
            for (int i = 0; i < typed.size(); ++i) {
                const char* field = korvale::CalcFieldName(static_cast<korvale::CalcField>(i));
                QCOMPARE(TypeAndLeave(*main_,
                                      qobject_cast<QLineEdit*>(Named(*main_, QString::fromUtf8(field))),
                                      typed[i]),
                         QString());
            }
            QStringList shown;
            for (const char* name : results)
                shown << qobject_cast<QLabel*>(Named(*main_, QString::fromUtf8(name)))->text();
            QCOMPARE(shown, Joined(c, {4, 5}));
        }
    }

    // The press is refused: the warning shows, nothing else happens.
    void failingFieldStopsThePress() {
        SelectSpeciesNumbered(*main_, "1");
        for (const BehaviourCase& c : ReadBehaviourCases("stops.tsv")) {
            ClickTab(*main_, Text(c.at(0)));
            auto* field = qobject_cast<QLineEdit*>(Named(*main_, Text(c.at(1))));
            const QString before = field->text();
            auto* results = Control<QAbstractItemView>(*main_, "checkResultList");
            auto* observations = Control<QListWidget>(*main_, "observationList");
            const int resultRows = results->model()->rowCount();
            const int observationRows = observations->count();
            MessageBoxCatcher boxes;
            FileDialogCatcher dialogs;
            TypeInto(field, Text(c.at(2)));
            QWidget* pressed = Named(*main_, Text(c.at(3)));
            QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(6, pressed->height() / 2));
            QTRY_VERIFY(!boxes.seen().empty());
            QCOMPARE(boxes.seen().front().text, Text(c.at(4)));
            QTest::qWait(50);
            QCOMPARE(dialogs.opened(), 0);
            QCOMPARE(results->model()->rowCount(), resultRows);
            QCOMPARE(observations->count(), observationRows);
            QCOMPARE(QApplication::focusWidget(), field);
            QCOMPARE(TypeAndLeave(*main_, field, before), QString());
        }
    }

    void plannerCountsDefeats() {
        const char* plain[] = {"ＨＰ 回数", "こうげき 回数", "ぼうぎょ 回数", "とくしゅ 回数",
                               "すばやさ 回数"};
        const char* doped[] = {"ＨＰ フルドーピング後の回数", "こうげき フルドーピング後の回数",
                               "ぼうぎょ フルドーピング後の回数", "とくしゅ フルドーピング後の回数",
                               "すばやさ フルドーピング後の回数"};
        ClickTab(*main_, QStringLiteral("基礎ポイント計算"));
        for (const BehaviourCase& c : ReadBehaviourCases("planner.tsv")) {
            SelectSpeciesNumbered(*main_, c.at(0));
            QStringList shownPlain, shownDoped;
            for (int i = 0; i < 5; ++i) {
                shownPlain << qobject_cast<QLabel*>(Named(*main_, QString::fromUtf8(plain[i])))->text();
                shownDoped << qobject_cast<QLabel*>(Named(*main_, QString::fromUtf8(doped[i])))->text();
            }
            QCOMPARE(shownPlain, Joined(c, {1}));
            QCOMPARE(shownDoped, Joined(c, {2}));
        }
    }

    void commandsFollowThePage() {
        for (const BehaviourCase& c : ReadBehaviourCases("commands.tsv")) {
            ClickTab(*main_, Text(c.at(0)));
            QCOMPARE(Control<QMenu>(*main_, "valueMenu")->menuAction()->isEnabled(), c.at(1) == "1");
            QCOMPARE(Control<QAction>(*main_, "exportAction")->isEnabled(), c.at(2) == "1");
        }
    }

  private:
    std::unique_ptr<MainWindow> main_;
};

QTEST_MAIN(BehaviourCasesTest)
#include "behaviour_cases_test.moc"
