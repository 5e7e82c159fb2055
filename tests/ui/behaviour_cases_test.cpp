// The behaviour cases of tests/cases, typed and clicked into the real window:
// the same rows the logic tests and the browser tests pass, so that a face
// that drifts from the other fails.
//
// Mouse events go through the window system, as a person's clicks do.
#define QTEST_QPA_MOUSE_HANDLING
#include "../cases/case_file.h"
#include "core/pages/calc_page.h"
#include "core/pages/commands.h"
#include "core/pages/list_files.h"
#include "core/pages/observation_fields.h"
#include "core/search/candidate_rows.h"
#include "ui_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>

namespace {

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The control both faces give this accessible name; a button is named by its
// caption, a result label by its description (its name is the value it shows).
QWidget* Named(MainWindow& main, const QString& name) {
    QWidget* found = nullptr;
    for (QWidget* w : main.findChildren<QWidget*>()) {
        // Labels are looked up by description because their name changes with the value shown. A
        // button without an accessible name falls back to its caption, with the mnemonic marker
        // taken out.
        QString shown = qobject_cast<QLabel*>(w) ? w->accessibleDescription() : w->accessibleName();
        if (shown.isEmpty())
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                shown = button->text().remove(QLatin1Char('&'));
        // Two pages have a button of one caption: the one in view.
        if (shown == name && (!found || w->isVisible()))
            found = w;
    }
    // Aborts the run instead of returning null, so callers use the result unchecked. A cast of it
    // still gives null if the control is of another type.
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}

void ClickTab(MainWindow& main, const QString& caption) {
    QTabBar* bar = main.pageTabs()->tabBar();
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == caption) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            // The page change may come through the event queue, so the index is waited for before
            // anything on the page is used.
            QTRY_COMPARE(main.pageTabs()->currentIndex(), i);
            return;
        }
    qFatal("no page %s", qPrintable(caption));
}

// Shows the page that holds the control.
void ShowPageOf(MainWindow& main, QWidget* control) {
    QTabWidget* tabs = main.pageTabs();
    // Clicks only if another page is in front. For a control outside the pages nothing matches,
    // and the current page stays.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(control) && tabs->currentIndex() != i)
            ClickTab(main, tabs->tabText(i));
}

void SelectSpeciesNumbered(MainWindow& main, const std::string& number) {
    // List entries start with a three-digit number, so 7 is looked up as 007 followed by a space.
    const QString prefix = QString::number(std::stoi(number)).rightJustified(3, QLatin1Char('0'));
    for (int row = 0; row < main.speciesList()->count(); ++row)
        if (main.speciesList()->item(row)->text().startsWith(prefix + QLatin1Char(' '))) {
            SelectSpecies(main, row);
            // Confirms that the click reached the catalogue, since the later results depend on the
            // selected species and not on the list's highlight.
            QCOMPARE(main.catalogue().selectedRow(), row);
            return;
        }
    // By default this marks the test failed and leaves only this helper; the caller goes on.
    QFAIL(qPrintable(QStringLiteral("no species %1").arg(prefix)));
}

// Types into the field and leaves it with Tab; the warning it gives, if any.
QString TypeAndLeave(MainWindow& main, QLineEdit* field, const QString& text) {
    // Has to exist before the field is left, as the warning appears while the Tab key is handled.
    MessageBoxCatcher boxes;
    ShowPageOf(main, field);
    TypeInto(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    // Gives a warning that comes slightly later time to appear. A silent pass can't be waited for
    // in another way.
    QTest::qWait(50);
    // The last message is the one returned. Without a warning the result is an empty string, which
    // equals an empty cell of a case file.
    return boxes.seen().empty() ? QString() : boxes.seen().back().text;
}

void Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Types `texts` into the fields named so, without leaving them by a check.
void TypeFields(MainWindow& main, const std::vector<std::string>& names, const QStringList& texts) {
    // Names and texts are matched by position, so there must be at least as many texts as names.
    // Nothing is checked here: a warning would show up in the step that follows.
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* field = qobject_cast<QLineEdit*>(Named(main, Text(names[i])));
        ShowPageOf(main, field);
        TypeInto(field, texts[static_cast<int>(i)]);
    }
}

// Runs a case's check as a player does; the message shown before it runs, if any.
QString RunCaseCheck(MainWindow& main, const BehaviourCase& c) {
    QStringList rows;
    for (const std::string& row : c.pieces(2, " / "))
        rows << Text(row);
    if (c.at(0) != korvale::PageCaption(korvale::Page::ProgramCheck)) {
        std::vector<std::string> names;
        for (int i = 0; i < korvale::CheckFieldCount; ++i)
            names.emplace_back(korvale::CheckFieldName(i));
        TypeFields(main, names, rows[0].split(QLatin1Char(' ')));
        Click(Control<QWidget>(main, "startCheckButton"));
        return {};
    }
    auto* list = Control<QAbstractItemView>(main, "observationList");
    ShowPageOf(main, list);
    Click(Control<QWidget>(main, "clearObservationsButton"));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList numbers = rows[r].split(QLatin1Char(' '));
        std::vector<std::string> names, gained;
        for (int i = 0; i < korvale::ObservationFieldCount; ++i)
            names.emplace_back(korvale::ObservationFieldName(i));
        TypeFields(main, names, numbers.mid(0, korvale::ObservationFieldCount));
        Click(Control<QWidget>(main, "addObservationButton"));
        if (numbers.size() > korvale::ObservationFieldCount)
            ChooseForRow(list, r, QString::fromUtf8(korvale::GainedMenuText), [&](QDialog* dialog) {
                for (int i = 0; i < korvale::GainedFieldCount; ++i)
                    for (auto* field : dialog->findChildren<QLineEdit*>())
                        if (field->accessibleName() == Text(korvale::GainedFieldName(i)))
                            TypeInto(field, numbers[korvale::ObservationFieldCount + i]);
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            });
    }
    if (list->model()->rowCount() != rows.size())
        QTest::qFail("an observation row was not added", __FILE__, __LINE__);
    MessageBoxCatcher boxes;
    Click(Control<QWidget>(main, "startProgramCheckButton"));
    return boxes.seen().empty() ? QString() : boxes.seen().front().text;
}

QStringList Joined(const BehaviourCase& c, std::initializer_list<std::size_t> cells) {
    // Joins the words of several cells in the order given: {4, 5} lists the words of column 4 and
    // then those of column 5.
    QStringList out;
    for (std::size_t cell : cells)
        for (const std::string& word : c.words(cell))
            out << Text(word);
    return out;
}

// The species list's row of that number, as the list shows it ("002 サンプル").
QString SpeciesShown(MainWindow& main, const std::string& number) {
    const QString prefix = QString::number(std::stoi(number)).rightJustified(3, QLatin1Char('0'));
    for (int row = 0; row < main.speciesList()->count(); ++row)
        if (main.speciesList()->item(row)->text().startsWith(prefix + QLatin1Char(' ')))
            return main.speciesList()->item(row)->text();
    return {};
}

// What the boxes seen said, for a failure's message.
QByteArray Said(const MessageBoxCatcher& boxes) {
    QStringList texts;
    for (const SeenBox& box : boxes.seen())
        texts << box.text;
    return texts.join(QLatin1Char('|')).toUtf8();
}

QString SelectedSpeciesShown(MainWindow& main) {
    const int row = main.catalogue().selectedRow();
    return row < 0 ? QString() : main.speciesList()->item(row)->text();
}

// A new creature of the species selected, made in the roster window (Ctrl+K),
// and opened: the lists are its own.
void NewCreature(MainWindow& main) {
    main.activateWindow();
    QApplication::setActiveWindow(&main);
    QTest::keyClick(&main, Qt::Key_K, Qt::ControlModifier);
    QWidget* roster = nullptr;
    QTRY_VERIFY((roster = main.findChild<QWidget*>("rosterWindow")) && roster->isVisible());
    Click(Control<QWidget>(*roster, "newCreatureButton"));
    roster->close();
    main.activateWindow();
    QApplication::setActiveWindow(&main);
}

// The twelve observation fields, in the order of the list's row.
std::vector<QLineEdit*> ObservationFields(MainWindow& main) {
    std::vector<QLineEdit*> fields;
    for (int i = 0; i < korvale::ObservationFieldCount; ++i)
        fields.push_back(qobject_cast<QLineEdit*>(Named(main, Text(korvale::ObservationFieldName(i)))));
    return fields;
}

// An observation row from its 12 numbers as typed, as the core makes it.
QString ObservationRowTyped(const std::string& numbers) {
    std::istringstream in(numbers);
    korvale::ObservationTexts texts;
    for (std::string& text : texts)
        in >> text;
    return Text(korvale::ObservationRowFromFields(texts).row);
}

// A list's rows as a list-file case writes them ("-": none): observations by
// their numbers, defeats by species number.
QStringList CaseRows(MainWindow& main, bool observations, const BehaviourCase& c, std::size_t cell) {
    QStringList rows;
    if (c.at(cell) != "-")
        for (const std::string& piece : c.pieces(cell, " / "))
            rows << (observations ? ObservationRowTyped(piece) : SpeciesShown(main, piece));
    return rows;
}

// A new creature's list of `rows`, made as a player makes them, with `species`
// selected: observations typed and added with 追加 >, defeats added with the
// planner's 追加 with each species selected.
void MakeCaseRows(MainWindow& main, bool observations, const BehaviourCase& c, std::size_t species,
                  std::size_t rows) {
    SelectSpeciesNumbered(main, c.at(species));
    NewCreature(main);
    if (c.at(rows) == "-")
        return;
    for (const std::string& piece : c.pieces(rows, " / ")) {
        if (observations) {
            std::vector<std::string> names;
            for (int i = 0; i < korvale::ObservationFieldCount; ++i)
                names.emplace_back(korvale::ObservationFieldName(i));
            TypeFields(main, names, Text(piece).split(QLatin1Char(' ')));
            Click(Control<QWidget>(main, "addObservationButton"));
        } else {
            SelectSpeciesNumbered(main, piece);
            auto* add = Control<QWidget>(main, "addDefeatButton");
            ShowPageOf(main, add);
            Click(add);
        }
    }
    if (!observations)
        SelectSpeciesNumbered(main, c.at(species));
}

} // namespace

class BehaviourCasesTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls init before and cleanup after each test slot, so typed text and selections
    // don't pass from one slot to another.
    void init() { main_ = MakeMainWindow(); }
    void cleanup() { main_.reset(); }

    void fieldsPassOrWarn() {
        // Columns: field name, text to type, expected warning. An empty warning means that the
        // text is accepted.
        for (const BehaviourCase& c : ReadBehaviourCases("fields.tsv")) {
            auto* field = qobject_cast<QLineEdit*>(Named(*main_, Text(c.at(0))));
            QVERIFY(field);
            const QString before = field->text();
            QCOMPARE(TypeAndLeave(*main_, field, Text(c.at(1))), Text(c.at(2)));
            // After a warning the earlier text is put back, or the refused one would still be in
            // the field for the next row. Restoring it must raise no warning.
            if (!c.at(2).empty())
                QCOMPARE(TypeAndLeave(*main_, field, before), QString());
        }
    }

    // The first line names the columns: the fields typed (each left with Tab), then the labels shown.
    void calculationShowsTheResults() {
        const std::vector<BehaviourCase> cases = ReadBehaviourCases("calc.tsv");
        QVERIFY(!cases.empty());
        const std::vector<std::string>& columns = cases[0].cells;
        for (std::size_t k = 1; k < cases.size(); ++k) {
            const BehaviourCase& c = cases[k];
            SelectSpeciesNumbered(*main_, c.at(0));
            QStringList shown, expected;
            for (std::size_t i = 1; i < columns.size(); ++i) {
                QWidget* control = Control<QWidget>(*main_, columns[i].c_str());
                if (auto* field = qobject_cast<QLineEdit*>(control))
                    QCOMPARE(TypeAndLeave(*main_, field, Text(c.at(i))), QString());
            }
            for (std::size_t i = 1; i < columns.size(); ++i)
                if (auto* label = qobject_cast<QLabel*>(Control<QWidget>(*main_, columns[i].c_str()))) {
                    shown << label->text();
                    expected << Text(c.at(i));
                }
            QCOMPARE(shown, expected);
        }
    }

    // The press is refused: the warning shows, nothing else happens.
    void failingFieldStopsThePress() {
        SelectSpeciesNumbered(*main_, "1");
        // Columns: page, field, refused text, button to press, expected warning.
        for (const BehaviourCase& c : ReadBehaviourCases("stops.tsv")) {
            ClickTab(*main_, Text(c.at(0)));
            auto* field = qobject_cast<QLineEdit*>(Named(*main_, Text(c.at(1))));
            const QString before = field->text();
            auto* results = Control<QAbstractItemView>(*main_, "checkResultList");
            auto* observations = Control<QAbstractItemView>(*main_, "observationList");
            // Row counts from before the press, to show afterwards that it added no result and no
            // observation.
            const int resultRows = results->model()->rowCount();
            const int observationRows = observations->model()->rowCount();
            MessageBoxCatcher boxes;
            FileDialogCatcher dialogs;
            // The field is not left with Tab, so the press on the button is what meets the refused
            // text.
            TypeInto(field, Text(c.at(2)));
            QWidget* pressed = Named(*main_, Text(c.at(3)));
            QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(6, pressed->height() / 2));
            QTRY_VERIFY(!boxes.seen().empty());
            QCOMPARE(boxes.seen().front().text, Text(c.at(4)));
            // Lets late effects of the press happen before the checks that nothing did.
            QTest::qWait(50);
            QCOMPARE(dialogs.opened(), 0);
            QCOMPARE(results->model()->rowCount(), resultRows);
            QCOMPARE(observations->model()->rowCount(), observationRows);
            // The keyboard must be back in the refused field, so that it can be corrected at once.
            QCOMPARE(QApplication::focusWidget(), field);
            QCOMPARE(TypeAndLeave(*main_, field, before), QString());
        }
    }

    void plannerCountsDefeats() {
        const char* stats[] = {"hp", "attack", "defense", "special", "speed"};
        ClickTab(*main_, QString::fromUtf8(korvale::PageCaption(korvale::Page::Planner)));
        for (const BehaviourCase& c : ReadBehaviourCases("planner.tsv")) {
            SelectSpeciesNumbered(*main_, c.at(0));
            QStringList shownPlain, shownDoped;
            for (int i = 0; i < 5; ++i) {
                const std::string stat = stats[i];
                shownPlain << qobject_cast<QLabel*>(
                                  Named(*main_, RowName((stat + "DefeatCountLabel").c_str())))
                                  ->text();
                shownDoped << qobject_cast<QLabel*>(
                                  Named(*main_, RowName((stat + "DopedDefeatCountLabel").c_str())))
                                  ->text();
            }
            QCOMPARE(shownPlain, Joined(c, {1}));
            QCOMPARE(shownDoped, Joined(c, {2}));
        }
    }

    void commandsFollowThePage() {
        for (const BehaviourCase& c : ReadBehaviourCases("commands.tsv")) {
            ClickTab(*main_, Text(c.at(0)));
            // Columns 1 and 2 hold 1 for enabled, and other text counts as disabled. A menu is
            // enabled or disabled through its action.
            QCOMPARE(Control<QMenu>(*main_, "valueMenu")->menuAction()->isEnabled(), c.at(1) == "1");
            QCOMPARE(Control<QAction>(*main_, "exportAction")->isEnabled(), c.at(2) == "1");
        }
    }

    // 候補の内訳 in words, read off the window each case's check opens.
    void candidatesInWords() {
        // A folder of its own with a copy of the data file, so that files written to the current
        // folder during the test don't land in the source tree.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QFile::copy(QStringLiteral(KORVALE_FIXTURES "/../../data/korvale.dat"),
                            folder.filePath("korvale.dat")));
        const QString startFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        // Restores the current folder on every way out, including the early returns of failed
        // checks. Declared after the temporary folder, it is destroyed first, so the process has
        // left that folder before it is removed.
        struct Back {
            QString folder;
            ~Back() { QDir::setCurrent(folder); }
        } back{startFolder};
        // Replaces the window from init(), which was made while the old folder was current.
        main_ = MakeMainWindow();
        MainWindow& main = *main_;
        for (const BehaviourCase& c : ReadBehaviourCases("candidates.tsv")) {
            const QByteArray where = "candidates.tsv line " + QByteArray::number(c.line);
            SelectSpeciesNumbered(main, c.at(1));
            // Comes before the defeats are entered, because adding those selects other species and
            // would move the selection off the case's own.
            const QString slip = RunCaseCheck(main, c);
            auto* results = Control<QAbstractItemView>(
                main, c.at(0) == "プログラムチェック" ? "programResultList" : "checkResultList");

            auto* defeats = Control<QAbstractItemView>(main, "defeatList");
            ShowPageOf(main, defeats);
            // Defeats stay in the list between cases, so leftovers would change the next case's
            // text.
            Click(Control<QWidget>(main, "clearDefeatsButton"));
            // A dash stands for a case without defeats; otherwise column 3 lists species numbers,
            // added one by one.
            if (c.at(3) != "-") {
                for (const std::string& number : c.words(3)) {
                    SelectSpeciesNumbered(main, number);
                    Click(Control<QWidget>(main, "addDefeatButton"));
                }
            }
            ShowPageOf(main, results);
            // The shortcut goes to the list that has the focus, which decides whose results the
            // window explains.
            results->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(results, Qt::Key_I, Qt::ControlModifier);
            QWidget* window = main.findChild<QWidget*>("candidatesWindow");
            // The pointer is looked up once and then only its visibility is waited for, so a
            // window that was not created fails after the timeout instead of being dereferenced.
            QTRY_VERIFY2(window && window->isVisible(), where);
            auto* count = Control<QCheckBox>(*window, "countDefeatsCheck");
            // A click toggles the box, so it is made only if the state differs from what the case
            // needs.
            if (count->isChecked() != (c.at(3) != "-"))
                count->click();

            // The first word chooses which text to read; split, levelTip and tip need a second
            // word naming the row or label.
            const std::vector<std::string> what = c.words(4);
            // A hidden label counts as empty, so old text left in it can't satisfy a case.
            auto label = [&](const char* name) {
                auto* l = Control<QLabel>(*window, name);
                return l->isVisibleTo(window) ? l->text() : QString();
            };
            QString shown;
            if (what[0] == "caution")
                shown = label("defeatsCautionLabel");
            else if (what[0] == "causes")
                shown = label("noCandidateCausesLabel");
            else if (what[0] == "assumption")
                shown = label("splitAssumptionLabel");
            else if (what[0] == "plan")
                shown = label("observationPlanLabel");
            else if (what[0] == "everyLevel")
                shown = label("everyLevelPlanLabel");
            else if (what[0] == "defeatsNote")
                shown = label("defeatsWarningLabel");
            else if (what[0] == "slip")
                shown = slip;
            else if (what[0] == "split") {
                // If no description matches, the text stays empty and the comparison below fails,
                // as it does for the two tooltip searches.
                for (QLabel* l : window->findChildren<QLabel*>())
                    if (l->accessibleDescription() == Text(what.at(1)) + QStringLiteral(" 次のレベル"))
                        shown = l->text();
            } else if (what[0] == "levelTip") {
                auto* levels = Control<QTableWidget>(*window, "levelOutlookTable");
                for (int row = 0; row < levels->rowCount(); ++row)
                    if (levels->item(row, 0)->text() == Text(what.at(1))) {
                        // The tooltip belongs to a place in the table, so it is asked for at the
                        // middle of the matching row's first cell.
                        const QPoint at = levels->visualItemRect(levels->item(row, 0)).center();
                        shown = ToolTipAt(levels, at);
                    }
            } else if (what[0] == "tip") {
                for (int row = 0; row < results->model()->rowCount(); ++row)
                    if (results->model()->index(row, 0).data().toString() == Text(what.at(1)))
                        shown =
                            ToolTipAt(results, results->visualRect(results->model()->index(row, 0)).center());
            } else {
                // A misspelt keyword in the case file fails with its line number instead of being
                // passed over.
                QFAIL(where + ": no text " + QByteArray::fromStdString(c.at(4)));
            }
            // The message gives the line in the case file and the text found, as many rows run
            // through this one check.
            QVERIFY2(shown == Text(c.text(5)), where + ": " + shown.toUtf8());
            // Closed, it gives the keyboard back to the main window, as a window manager would.
            window->close();
            main.activateWindow();
            QApplication::setActiveWindow(&main);
        }
    }

    // Each field typed and left as a player does; the first that fails warns
    // there and stops the typing. Then the gained base points, typed into the
    // row's own dialog and taken with OK.
    void observationsAddedAsRows() {
        MainWindow& main = *main_;
        auto* list = Control<QAbstractItemView>(main, "observationList");
        const std::vector<QLineEdit*> fields = ObservationFields(main);
        for (const BehaviourCase& c : ReadBehaviourCases("observations.tsv")) {
            const QByteArray where = "observations.tsv line " + QByteArray::number(c.line);
            ShowPageOf(main, list);
            Click(Control<QWidget>(main, "clearObservationsButton"));
            const QStringList typed = QStringList{Text(c.at(0))} + Joined(c, {1, 2});
            QCOMPARE(typed.size(), static_cast<int>(fields.size()));
            QString warning;
            std::size_t left = 0;
            QString before;
            for (; left < fields.size() && warning.isEmpty(); ++left) {
                before = fields[left]->text();
                warning = TypeAndLeave(main, fields[left], typed[static_cast<int>(left)]);
            }
            if (warning.isEmpty()) {
                MessageBoxCatcher boxes;
                Click(Control<QWidget>(main, "addObservationButton"));
                QTest::qWait(50);
                if (!boxes.seen().empty())
                    warning = boxes.seen().front().text;
            } else {
                // The focus is back in the field that failed; 追加 > pressed anyway says the same.
                QCOMPARE(QApplication::focusWidget(), fields[left - 1]);
                MessageBoxCatcher boxes;
                Click(Control<QWidget>(main, "addObservationButton"));
                QTRY_VERIFY(!boxes.seen().empty());
                QVERIFY2(boxes.seen().front().text == warning, where + ": " + Said(boxes));
                QCOMPARE(TypeAndLeave(main, fields[left - 1], before), QString());
            }
            if (warning.isEmpty() && c.at(3) != "-") {
                const QStringList gained = Joined(c, {3});
                ChooseForRow(list, 0, QString::fromUtf8(korvale::GainedMenuText), [&](QDialog* dialog) {
                    MessageBoxCatcher boxes;
                    for (int i = 0; i < korvale::GainedFieldCount; ++i)
                        for (auto* field : dialog->findChildren<QLineEdit*>())
                            if (field->accessibleName() == Text(korvale::GainedFieldName(i)))
                                TypeInto(field, gained.value(i));
                    Click(Control<QWidget>(*dialog, "gainedKisoOk"));
                    QTRY_VERIFY(!dialog->isVisible() || !boxes.seen().empty());
                    if (!boxes.seen().empty()) {
                        warning = boxes.seen().front().text;
                        // A value out of range keeps the dialog open: the player gives up.
                        QVERIFY(dialog->isVisible());
                        Click(Control<QWidget>(*dialog, "gainedKisoCancel"));
                    }
                });
            }
            const QStringList rows = Rows(list);
            QVERIFY2(rows == (c.at(4).empty() ? QStringList() : QStringList{Text(c.at(4))}),
                     where + ": " + rows.join(QLatin1Char('|')).toUtf8());
            const QString tip = rows.isEmpty() ? QString() : ToolTipAt(list, RowPoint(list, 0));
            QVERIFY2(tip == Text(c.text(5)), where + ": " + tip.toUtf8());
            QVERIFY2(warning == Text(c.at(6)), where + ": " + warning.toUtf8());
        }
    }

    // The file is the list's own save, written through its context menu and
    // the file dialog as a player writes it; then read back into a list that
    // holds the case's rows, the question answered with the named button.
    void listFilesAskBeforeRowsAreReplacedOrFollowed() {
        MainWindow& main = *main_;
        for (const BehaviourCase& c : ReadBehaviourCases("list_loads.tsv")) {
            const QByteArray where = "list_loads.tsv line " + QByteArray::number(c.line);
            auto* list = qobject_cast<QAbstractItemView*>(Named(main, Text(c.at(0))));
            QVERIFY2(list, where);
            const bool observations = list->objectName() == QLatin1String("observationList");
            const korvale::Menu menu =
                observations ? korvale::Menu::ObservationList : korvale::Menu::DefeatList;
            auto command = [&](const char* name) {
                return QString::fromUtf8(korvale::MenuCommand(menu, name).caption);
            };
            QTemporaryDir folder;
            QVERIFY(folder.isValid());
            const QString file = folder.filePath(Text(c.at(3)));

            MakeCaseRows(main, observations, c, 4, 5);
            ShowPageOf(main, list);
            {
                MessageBoxCatcher boxes;
                FileDialogDriver dialogs(file);
                ChooseFromContextMenu(list, QPoint(5, 5), command("save"));
                QVERIFY2(boxes.seen().empty(), where + ": " + Said(boxes));
            }
            QVERIFY2(QFile::exists(file), where);

            MakeCaseRows(main, observations, c, 1, 2);
            ShowPageOf(main, list);
            MessageBoxCatcher boxes;
            boxes.answerWith(Text(c.at(8)));
            {
                FileDialogDriver dialogs(file);
                ChooseFromContextMenu(list, QPoint(5, 5), command("load"));
            }
            QTest::qWait(50);
            if (c.at(6) == "-") {
                QVERIFY2(boxes.seen().empty(), where + ": " + Said(boxes));
            } else {
                QVERIFY2(boxes.seen().size() == 1, where);
                QVERIFY2(boxes.seen()[0].text == Text(c.text(6)),
                         where + ": " + boxes.seen()[0].text.toUtf8());
                QVERIFY2(boxes.seen()[0].buttons.join(QLatin1Char(' ')) == Text(c.at(7)),
                         where + ": " + boxes.seen()[0].buttons.join(QLatin1Char(' ')).toUtf8());
            }
            const QStringList rows = Rows(list);
            QVERIFY2(rows == CaseRows(main, observations, c, 9),
                     where + ": " + rows.join(QLatin1String(" / ")).toUtf8());
            QVERIFY2(SelectedSpeciesShown(main) == SpeciesShown(main, c.at(10)),
                     where + ": " + SelectedSpeciesShown(main).toUtf8());
        }
    }

  private:
    // The slots' one window, owned here. It is replaced in init() and in candidatesInWords(), so a
    // reference taken before a replacement must not be used after it.
    std::unique_ptr<MainWindow> main_;
};

QTEST_MAIN(BehaviourCasesTest)
#include "behaviour_cases_test.moc"
