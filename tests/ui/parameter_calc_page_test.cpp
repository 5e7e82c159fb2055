#include "app/main_window.h"
#include "core/text/field_widths.h"
#include "ui/calc/parameter_calc_page.h"
#include "ui/help_context.h"
#include "ui/search/kotai_result_view.h"
#include "ui/up_down.h"
#include "ui_support.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// What a double click on a search's result row does: the row's word goes into the calculation page.
void ApplySelectedRow(MainWindow& main, const QAbstractItemView* list) {
    // An empty optional means that no row is selected, and the page then keeps its values.
    if (const std::optional<korvale::KotaiWord> word = SelectedKotaiWord(list))
        main.calcPage()->applyKotaiWord(*word);
}

const QString LevelMessage = QString::fromUtf8(korvale::FieldGroups::Level.message);
const QString KotaiMessage = QString::fromUtf8(korvale::FieldGroups::Kotai.message);
const QString KisoMessage = QString::fromUtf8(korvale::FieldGroups::Kiso.message);

// Order of the fields on the page: attack, defense, special, speed. A result word stores speed
// before special, so C579 reads here as 12, 5, 9, 7. HP has no field because its individual value
// is derived from these four.
const char* const KotaiFields[] = {"attackKotaiEdit", "defenseKotaiEdit", "specialKotaiEdit",
                                   "speedKotaiEdit"};
// One special entry serves both special attack and special defense, which is why five fields lead
// to six parameters.
const char* const KisoFields[] = {"hpKisoEdit", "attackKisoEdit", "defenseKisoEdit", "specialKisoEdit",
                                  "speedKisoEdit"};
// Same order as KisoFields, so that entry i is the level derived from field i.
const char* const LevelLabels[] = {"hpKisoLevelLabel", "attackKisoLevelLabel", "defenseKisoLevelLabel",
                                   "specialKisoLevelLabel", "speedKisoLevelLabel"};
// The expected lists below use this order; moving an entry here without moving it there compares
// the wrong parameters.
const char* const SumLabels[] = {"hpParameterLabel",
                                 "attackParameterLabel",
                                 "defenseParameterLabel",
                                 "specialAttackParameterLabel",
                                 "specialDefenseParameterLabel",
                                 "speedParameterLabel"};

QLineEdit* Edit(MainWindow& main, const char* name) {
    return Control<QLineEdit>(main, name);
}
QString Label(MainWindow& main, const char* name) {
    // Gives the text at the moment of the call, so a label has to be read again after each step.
    return Control<QLabel>(main, name)->text();
}

// The six parameters HP, AT, DF, SA, SD, AG.
QStringList Sums(MainWindow& main) {
    QStringList sums;
    for (const char* name : SumLabels)
        sums << Label(main, name);
    return sums;
}
// The HP individual value, then the five base levels.
QStringList Derived(MainWindow& main) {
    // The HP value is built from the lowest bits of the other four. For 12, 5, 9, 7 only attack is
    // even, which drops the 8 from 15 and leaves 7. A base level is a quarter of the square root
    // of the base points: 25600 has the root 160 and gives 40.
    QStringList derived{Label(main, "hpKotaiLabel")};
    for (const char* name : LevelLabels)
        derived << Label(main, name);
    return derived;
}
// The names arrive as a bare pointer without a length, so count must not exceed the array's size.
QStringList Texts(MainWindow& main, const char* const* names, int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << Edit(main, names[i])->text();
    return texts;
}
QStringList KotaiTexts(MainWindow& main) {
    // The 4 has to match the length of KotaiFields.
    return Texts(main, KotaiFields, 4);
}
QStringList KisoTexts(MainWindow& main) {
    // The 5 has to match the length of KisoFields.
    return Texts(main, KisoFields, 5);
}

// Types over a field's text like TypeInto, also characters that no key of the
// test keyboard makes. The check of the field just left runs first, as it does
// between a user's keystrokes.
void TypeOver(QLineEdit* edit, const QString& text) {
    // Focus moves before any key is sent, and the short wait lets the check of the field just left
    // finish, so its warning cannot fall between the new characters.
    edit->setFocus(Qt::OtherFocusReason);
    QTest::qWait(10);
    // Starts as true, so an empty text also takes the TypeInto path.
    bool latin = true;
    for (QChar c : text)
        latin = latin && c.unicode() < 128;
    if (latin)
        return TypeInto(edit, text);
    // With everything selected, the first character replaces the old text and the rest are
    // appended.
    edit->selectAll();
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Picks a species row. Set as the current row, so that the selection is in
// place when the list reports the change.
void PickSpecies(MainWindow& main, int row) {
    // Rows count from 0; row 0 is species 001, from whose base values the expected lists below are
    // worked out.
    main.speciesList()->setCurrentRow(row);
    QTest::qWait(10);
}

// Types into a field and leaves it with Tab, letting the queued check run.
void TypeAndLeave(QLineEdit* edit, const QString& text) {
    TypeOver(edit, text);
    // Tab moves the focus on, which starts the check. If the text is invalid, the focus comes back
    // to this field during the wait.
    QTest::keyClick(edit, Qt::Key_Tab);
    QTest::qWait(30);
}

void PressEnter(QLineEdit* edit) {
    // Unlike Tab, Return leaves the focus where it is, so this exercises the check without a
    // change of field.
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::qWait(30);
}

// Species 001 テスト: HP 50, AT 60, DF 70, AG 80, SA 90, SD 100.
const QStringList BestAt100{"303", "218", "238", "278", "298", "258"};
// A parameter is twice the sum of base and individual value, plus the base level, times level /
// 100 rounded down, plus 5; HP adds level + 10 instead. Here HP is 2 * 50 + 110 = 210 and attack 2
// * 60 + 5 = 125.
const QStringList ZeroAt100{"210", "125", "145", "185", "205", "165"};
// Individual values 15 and base points 25600, thus base level 40: HP is 2 * (50 + 15) + 40 + 110 =
// 280.
const QStringList DopedAt100{"280", "195", "215", "255", "275", "235"};
// Level 50 with individual values 12, 5, 9, 7, HP 7 and base level 63. HP is 2 * (50 + 7) + 63 =
// 177, halved and rounded down to 88, plus 60, which gives 148. Odd sums such as this one show
// that the fraction is dropped.
const QStringList MixedAt50{"148", "108", "111", "135", "145", "123"};
// What the parameter labels show until a species is chosen.
const QStringList NoSpecies{"0", "0", "0", "0", "0", "0"};

} // namespace

class SumPageTest : public QObject {
    Q_OBJECT
  private slots:
    void layoutFollowsTheDesign() {
        auto main = MakeMainWindow();
        struct Place {
            const char* name;
            QRect rect;
        };
        const Place places[] = {
            {"calcLevelCaption", {8, 10, 48, 16}},
            {"levelEdit", {56, 10, 33, 20}},
            {"levelUpDown", {89, 10, 15, 20}},
            {"exportButton", {272, 8, 75, 25}},
            {"calcHpCaption", {16, 58, 65, 13}},
            {"calcSpeedCaption", {16, 154, 65, 13}},
            {"attackKotaiEdit", {88, 82, 25, 20}},
            {"speedKotaiEdit", {88, 154, 25, 20}},
            {"hpKisoEdit", {132, 58, 41, 20}},
            {"speedKisoEdit", {132, 154, 41, 20}},
            {"hpKotaiLabel", {88, 61, 25, 12}},
            {"specialKisoLevelLabel", {199, 133, 24, 12}},
            {"speedParameterLabel", {252, 157, 39, 12}},
            {"specialAttackParameterLabel", {252, 140, 39, 12}},
            {"specialDefenseParameterLabel", {308, 140, 39, 12}},
        };
        for (const Place& p : places)
            QCOMPARE(Control<QWidget>(*main, p.name)->geometry(), p.rect);
        QCOMPARE(Control<QLabel>(*main, "specialAttackCaption")->pos(), QPoint(250, 127));
        QCOMPARE(Control<QLabel>(*main, "resultHeading")->pos(), QPoint(248, 42));
        for (const char* caption : {"calcHpCaption", "kisoHeading", "specialDefenseCaption"})
            QCOMPARE(Label(*main, caption), RowText(caption));
        QCOMPARE(Control<QPushButton>(*main, "exportButton")->text(), RowText("exportButton"));
        QCOMPARE(Control<QLabel>(*main, "specialDefenseParameterLabel")->alignment(), Qt::AlignCenter);

        QLineEdit* level = Edit(*main, "levelEdit");
        QCOMPARE(level->text(), RowText("levelEdit"));
        QCOMPARE(level->maxLength(), 3);
        QVERIFY(!level->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(Edit(*main, "specialKotaiEdit")->maxLength(), 2);
        QCOMPARE(Edit(*main, "specialKotaiEdit")->toolTip(), RowHint("specialKotaiEdit"));
        QCOMPARE(Edit(*main, "defenseKisoEdit")->maxLength(), 5);
        QCOMPARE(KotaiTexts(*main), QStringList(4, "15"));
        QCOMPARE(KisoTexts(*main), QStringList(5, "65535"));

        auto* spinner = Control<UpDown>(*main, "levelUpDown");
        QCOMPARE(spinner->buddy(), level);
        QCOMPARE(spinner->minimum(), 1);
        QCOMPARE(spinner->maximum(), 100);
        QCOMPARE(spinner->position(), 100);
        QCOMPARE(QFontInfo(Control<QWidget>(*main, "calcPage")->font()).family(),
                 QStringLiteral("IPAPGothic"));
        QCOMPARE(Control<QWidget>(*main, "calcPage")->font().pixelSize(), 12);
        QCOMPARE(level->property(HelpContextProperty).toInt(), 6);
    }

    void fiveDigitBasePointsShowWhole() {
        auto main = MakeMainWindow();
        for (const char* name :
             {"hpKisoEdit", "attackKisoEdit", "defenseKisoEdit", "specialKisoEdit", "speedKisoEdit"}) {
            auto* edit = main->findChild<QLineEdit*>(name);
            // With the cursor at the end, its position minus the text's width gives the place
            // where the first digit is drawn.
            edit->setCursorPosition(edit->text().size());
            // The line scrolls when its text is wider than the field: then the
            // first digit starts left of the field's contents.
            const int textLeft = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() -
                                 edit->fontMetrics().horizontalAdvance(edit->text());
            QVERIFY2(textLeft >= edit->contentsRect().left(), name);
        }
    }

    // Walks from the defaults over a chosen species to changed fields, checking when each label
    // updates as well as its value, and that valid input raises no warning.
    void followsSpeciesAndFields() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        // Before a species is chosen only the derived values show.
        QCOMPARE(Derived(*main), QStringList({"15", "63", "63", "63", "63", "63"}));
        // The derived values above are already filled in at this point, while the parameters wait
        // for a species.
        QCOMPARE(Sums(*main), NoSpecies);

        PickSpecies(*main, 0);
        QCOMPARE(Sums(*main), BestAt100);

        // Individual values recalculate when a field is left, not while typing.
        TypeOver(Edit(*main, "attackKotaiEdit"), "12");
        // Still the value for 15, because the field has not been left yet.
        QCOMPARE(Label(*main, "attackParameterLabel"), QStringLiteral("218"));
        QTest::keyClick(Edit(*main, "attackKotaiEdit"), Qt::Key_Tab);
        // 2 * (60 + 12) + 63 + 5 = 212, six less than with 15.
        QTRY_COMPARE(Label(*main, "attackParameterLabel"), QStringLiteral("212"));
        QCOMPARE(QApplication::focusWidget(), Edit(*main, "defenseKotaiEdit"));

        TypeAndLeave(Edit(*main, "defenseKotaiEdit"), "5");
        TypeAndLeave(Edit(*main, "specialKotaiEdit"), "9");
        TypeAndLeave(Edit(*main, "speedKotaiEdit"), "7");
        // The level is typed but not left, since its change alone must update the labels.
        TypeOver(Edit(*main, "levelEdit"), "50");
        QCOMPARE(Label(*main, "hpKotaiLabel"), QStringLiteral("7"));
        QCOMPARE(Sums(*main), MixedAt50);

        // Base points: 0 everywhere at level 100 with individual values 0.
        TypeAndLeave(Edit(*main, "levelEdit"), "100");
        for (const char* name : KotaiFields)
            TypeAndLeave(Edit(*main, name), "0");
        for (const char* name : KisoFields)
            TypeAndLeave(Edit(*main, name), "0");
        QCOMPARE(Derived(*main), QStringList(6, "0"));
        QCOMPARE(Sums(*main), ZeroAt100);
        QVERIFY(boxes.seen().empty());
    }

    // Covers Enter as a second way to start a check: it works in place, keeps the focus, and does
    // not swallow the key.
    void enterChecksInPlaceAndReachesTheField() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        PickSpecies(*main, 0);
        QLineEdit* kiso = Edit(*main, "hpKisoEdit");
        // Counts the Return presses that arrive at the field itself, whether the check passes or
        // fails.
        QSignalSpy returned(kiso, &QLineEdit::returnPressed);

        TypeOver(kiso, "25600");
        PressEnter(kiso);
        QCOMPARE(Label(*main, "hpKisoLevelLabel"), QStringLiteral("40"));
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("280"));
        QCOMPARE(QApplication::focusWidget(), kiso);
        QCOMPARE(returned.count(), 1);

        // A failing Enter warns, and the key still reaches the field.
        TypeOver(kiso, "65536");
        // 65536 is one above the limit. The labels have to keep the results of 25600, the last
        // valid entry.
        PressEnter(kiso);
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(boxes.seen()[0].text, KisoMessage);
        QCOMPARE(returned.count(), 2);
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("280"));

        // Other keys check nothing.
        QTest::keyClick(kiso, Qt::Key_Escape);
        QTest::keyClick(kiso, Qt::Key_Home);
        QTest::qWait(30);
        QCOMPARE(boxes.seen().size(), std::size_t{1});

        // The field keeps failing until it is fixed; then an individual value
        // is checked by Enter in the same way.
        PressEnter(kiso);
        // The text is unchanged since the last warning; a second Enter has to warn again rather
        // than remember the failure.
        QTRY_COMPARE(boxes.seen().size(), std::size_t{2});
        TypeOver(kiso, "0");
        PressEnter(kiso);
        // 2 * (50 + 15) + 0 + 110 = 240.
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("240"));
        // Emptied so that the next count starts from zero.
        boxes.clear();
        TypeOver(Edit(*main, "attackKotaiEdit"), "16");
        PressEnter(Edit(*main, "attackKotaiEdit"));
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QTRY_COMPARE(QApplication::focusWidget(), Edit(*main, "attackKotaiEdit"));
        QCOMPARE(boxes.seen()[0].text, KotaiMessage);
    }

    // Edits the level one key at a time. Each valid intermediate text recalculates, and each
    // invalid one warns and leaves the labels at the last valid level.
    void levelIsCheckedOnEveryKeystroke() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        PickSpecies(*main, 0);
        QLineEdit* level = Edit(*main, "levelEdit");
        level->setFocus();
        // Puts the cursor behind the last digit without a selection, so that each Backspace
        // removes one digit and not the whole text.
        level->end(false);

        QTest::keyClick(level, Qt::Key_Backspace); // 10
        // 193 * 10 / 100 is rounded down to 19, plus 10 + 10 gives 39.
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("39"));
        QTest::keyClick(level, Qt::Key_Backspace); // 1
        // 193 / 100 is rounded down to 1, plus 1 + 10 gives 12.
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("12"));
        QCOMPARE(Label(*main, "attackParameterLabel"), QStringLiteral("7"));
        QTest::keyClick(level, Qt::Key_Backspace); // empty
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(boxes.seen()[0].text, LevelMessage);
        QCOMPARE(level->text(), QString());
        QTRY_COMPARE(QApplication::focusWidget(), level);
        // Still the result for level 1, as an empty field has no level to calculate with.
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("12"));

        QTest::keyClicks(level, "5");
        // 213 * 5 / 100 is rounded down to 10, plus 5 gives 15.
        QCOMPARE(Label(*main, "attackParameterLabel"), QStringLiteral("15"));
        QTest::keyClicks(level, "0");
        QCOMPARE(Label(*main, "hpKotaiLabel"), QStringLiteral("15"));
        // 193 * 50 / 100 is rounded down to 96, plus 60 gives 156.
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("156"));
        QTest::keyClicks(level, "0"); // 500
        QTRY_COMPARE(boxes.seen().size(), std::size_t{2});
        QCOMPARE(level->text(), QStringLiteral("500"));
        // The rejected text stays but is selected, so the next key replaces it.
        QCOMPARE(level->selectedText(), QStringLiteral("500"));
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("156"));
    }

    void spinnerRecalculatesAtOnce() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        PickSpecies(*main, 0);
        QLineEdit* level = Edit(*main, "levelEdit");
        auto* spinner = Control<UpDown>(*main, "levelUpDown");
        auto* up = spinner->findChild<QToolButton*>("up");
        auto* down = spinner->findChild<QToolButton*>("down");

        QTest::mouseClick(up, Qt::LeftButton); // stops at 100, no wrap
        QCOMPARE(level->text(), RowText("levelEdit"));
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(level->text(), QStringLiteral("99"));
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("300"));
        QCOMPARE(Label(*main, "attackParameterLabel"), QStringLiteral("215"));

        TypeAndLeave(level, "2");
        QTest::mouseClick(down, Qt::LeftButton);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(level->text(), QStringLiteral("1"));
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("12"));

        // Steps start from what was typed, digits only, no separators.
        TypeAndLeave(level, "050");
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(level->text(), QStringLiteral("51"));
        QCOMPARE(Label(*main, "hpParameterLabel"), QStringLiteral("159"));
        QTest::qWait(30);
        QVERIFY(boxes.seen().empty());

        // The field still takes any text; the check then complains.
        TypeOver(level, "x");
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(level->text(), QStringLiteral("x"));
    }

    void failedCheckWarnsRefocusesAndChangesNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("level 0") << "levelEdit"
                                 << "0" << LevelMessage;
        QTest::newRow("level 101") << "levelEdit"
                                   << "101" << LevelMessage;
        QTest::newRow("level 1a") << "levelEdit"
                                  << "1a" << LevelMessage;
        QTest::newRow("level full-width") << "levelEdit" << QStringLiteral("５") << LevelMessage;
        QTest::newRow("kotai 16") << "specialKotaiEdit"
                                  << "16" << KotaiMessage;
        QTest::newRow("kotai minus") << "specialKotaiEdit"
                                     << "-1" << KotaiMessage;
        QTest::newRow("kotai plus") << "specialKotaiEdit"
                                    << "+1" << KotaiMessage;
        QTest::newRow("kotai blank") << "specialKotaiEdit"
                                     << " 1" << KotaiMessage;
        QTest::newRow("kotai empty") << "specialKotaiEdit"
                                     << "" << KotaiMessage;
        // One full-width digit fills both bytes the field reads.
        QTest::newRow("kotai full-width") << "specialKotaiEdit" << QStringLiteral("１") << KotaiMessage;
        QTest::newRow("kiso 65536") << "speedKisoEdit"
                                    << "65536" << KisoMessage;
        QTest::newRow("kiso 99999") << "speedKisoEdit"
                                    << "99999" << KisoMessage;
    }
    void failedCheckWarnsRefocusesAndChangesNothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        PickSpecies(*main, 0);
        TypeAndLeave(Edit(*main, "hpKisoEdit"), "0"); // something to keep
        QLineEdit* edit = Edit(*main, field.toLatin1().constData());

        // Each valid text on the way to the last keystroke counts (the level
        // recalculates on every change); the last one must change nothing.
        if (text.size() > 1)
            TypeOver(edit, text.chopped(1));
        const QStringList sums = Sums(*main);
        const QStringList derived = Derived(*main);
        if (text.size() > 1)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text.right(1), Qt::NoModifier);
        else
            TypeOver(edit, text);
        QCOMPARE(edit->text(), text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_VERIFY(!boxes.seen().empty());
        QTest::qWait(50);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        const SeenBox& box = boxes.seen()[0];
        QCOMPARE(box.text, message);
        QCOMPARE(box.caption, ErrorCaption);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.owner, main.get());

        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->text(), text);
        QCOMPARE(edit->selectedText(), text);
        QCOMPARE(Sums(*main), sums);
        QCOMPARE(Derived(*main), derived);
        QCOMPARE(main->pageTabs()->currentIndex(), 0);

        // Typing now replaces the whole text.
        QTest::keyClicks(edit, "1");
        QCOMPARE(edit->text(), QStringLiteral("1"));
    }

    // Leaving an invalid field by switching pages still warns, but the field
    // is no longer shown and cannot take the focus back.
    void invalidFieldLeftBySwitchingPages() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        QLineEdit* kotai = Edit(*main, "speedKotaiEdit");
        TypeOver(kotai, "16");
        QTabBar* tabs = main->pageTabs()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        // Waits on after the first warning, so that a repeated one would be counted.
        QTest::qWait(100);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(main->pageTabs()->currentIndex(), 1);
        QCOMPARE(kotai->text(), QStringLiteral("16"));
        QVERIFY(QApplication::focusWidget() != kotai);
    }

    // Valid extremes and leading zeros have to pass without a warning. The last entry for each
    // field stays in effect: level 100, attack 7, defense base points 15.
    void boundaryValuesPass() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        PickSpecies(*main, 0);
        const std::pair<const char*, const char*> entries[] = {
            {"levelEdit", "1"},           {"levelEdit", "050"},         {"levelEdit", "100"},
            {"attackKotaiEdit", "15"},    {"attackKotaiEdit", "0"},     {"attackKotaiEdit", "07"},
            {"defenseKisoEdit", "65535"}, {"defenseKisoEdit", "00015"},
        };
        for (const auto& [field, text] : entries)
            TypeAndLeave(Edit(*main, field), text);
        QTest::qWait(30);
        QVERIFY(boxes.seen().empty());
        // The root of 15 is about 3.87 and counts as 4, a quarter of which is 1; cut down to 3 it
        // would give 0.
        QCOMPARE(Label(*main, "defenseKisoLevelLabel"), QStringLiteral("1"));
        // 2 * (60 + 7) + 63 + 5 = 202.
        QCOMPARE(Label(*main, "attackParameterLabel"), QStringLiteral("202"));
    }

    // Two invalid fields: leaving one for the other warns once, about the one
    // left, and the focus stays there; it never bounces between them.
    void twoInvalidFieldsDoNotTrapTheUser() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        QLineEdit* first = Edit(*main, "attackKotaiEdit");
        QLineEdit* second = Edit(*main, "defenseKotaiEdit");
        // Set from code while the field has no focus, so it becomes invalid without being left.
        second->setText("99"); // as left after its own warning
        TypeOver(first, "16");

        // By mouse.
        QTest::mouseClick(second, Qt::LeftButton);
        QTRY_VERIFY(!boxes.seen().empty());
        // Long enough for the focus to bounce and raise more boxes if the two checks were to
        // trigger each other.
        QTest::qWait(300);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(boxes.seen()[0].text, KotaiMessage);
        QCOMPARE(QApplication::focusWidget(), first);
        QCOMPARE(first->selectedText(), QStringLiteral("16"));

        // By Tab.
        boxes.clear();
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_VERIFY(!boxes.seen().empty());
        QTest::qWait(300);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(QApplication::focusWidget(), first);

        // Once the first is fixed the user reaches the second, which is
        // checked when it is left in turn.
        boxes.clear();
        // The warning left 16 selected, so this single key turns the text into 5.
        QTest::keyClicks(first, "5");
        QTest::keyClick(first, Qt::Key_Tab);
        QTest::qWait(100);
        QVERIFY(boxes.seen().empty());
        QCOMPARE(QApplication::focusWidget(), second);
        QTest::keyClick(second, Qt::Key_Tab);
        QTRY_COMPARE(boxes.seen().size(), std::size_t{1});
        QTest::qWait(300);
        QCOMPARE(boxes.seen().size(), std::size_t{1});
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(second->selectedText(), QStringLiteral("99"));
    }

    // Checks that a preset fills its fields and recalculates at once, whether it comes from an
    // opened menu, a shortcut or a triggered action, and that unfinished invalid input in the
    // fields raises no warning.
    void presetsByMenuAndShortcut() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        PickSpecies(*main, 0);
        TypeOver(Edit(*main, "attackKisoEdit"), "99999"); // not left: no check yet
        QMenuBar* bar = main->menuBar();
        auto* data = Control<QMenu>(*main, "valueMenu");

        // "すべて最小" from the open menu.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(data->menuAction()).center());
        QTRY_VERIFY(data->isVisible());
        auto* allMin = Control<QAction>(*main, "allLowestAction");
        QTest::mouseClick(data, Qt::LeftButton, {}, data->actionGeometry(allMin).center());
        QTRY_VERIFY(!data->isVisible());
        // Without a window manager nobody activates the main window again.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        // The 99999 typed above is overwritten as well, before its check could complain.
        QCOMPARE(KotaiTexts(*main), QStringList(4, "0"));
        QCOMPARE(KisoTexts(*main), QStringList(5, "0"));
        QCOMPARE(Derived(*main), QStringList(6, "0"));
        QCOMPARE(Sums(*main), ZeroAt100);

        struct Step {
            const char* action;
            QKeySequence shortcut;
            QStringList kotai;
            QStringList kiso;
            QStringList sums;
        };
        const QStringList k15(4, "15"), k0(4, "0"), p1234(5, "1234");
        const Step steps[] = {
            {"allHighestAction", QKeySequence(Qt::CTRL | Qt::Key_M), k15, QStringList(5, "65535"), BestAt100},
            {"kotaiOnlyHighestAction", QKeySequence(Qt::CTRL | Qt::Key_B), k15, QStringList(5, "0"),
             QStringList{"240", "155", "175", "215", "235", "195"}},
            {"allLowestAction", QKeySequence(Qt::CTRL | Qt::Key_N), k0, QStringList(5, "0"), ZeroAt100},
        };
        // Each round first changes one field, so that a preset that does nothing cannot pass on
        // values left by the round before. The shortcut finds the 3 still being edited, the menu
        // action finds it already left.
        for (const Step& s : steps) {
            // Shortcut, from whichever field has the focus.
            TypeOver(Edit(*main, "specialKotaiEdit"), "3");
            QTest::keySequence(main.get(), s.shortcut);
            QCOMPARE(KotaiTexts(*main), s.kotai);
            QCOMPARE(KisoTexts(*main), s.kiso);
            QCOMPARE(Sums(*main), s.sums);
            // Menu item.
            TypeAndLeave(Edit(*main, "specialKotaiEdit"), "3");
            // Fires the action directly, without opening the menu.
            Control<QAction>(*main, s.action)->trigger();
            QCOMPARE(KotaiTexts(*main), s.kotai);
            QCOMPARE(Sums(*main), s.sums);
        }

        // Submenu items change only their own fields.
        for (const char* name : KisoFields)
            TypeAndLeave(Edit(*main, name), "1234");
        Control<QAction>(*main, "kotaiHighestAction")->trigger();
        QCOMPARE(KotaiTexts(*main), k15);
        QCOMPARE(KisoTexts(*main), p1234);
        QCOMPARE(Label(*main, "hpKotaiLabel"), QStringLiteral("15"));
        Control<QAction>(*main, "kotaiLowestAction")->trigger();
        QCOMPARE(KotaiTexts(*main), k0);
        QCOMPARE(KisoTexts(*main), p1234);
        Control<QAction>(*main, "kisoFullDopingAction")->trigger();
        QCOMPARE(KotaiTexts(*main), k0);
        QCOMPARE(KisoTexts(*main), QStringList(5, "25600"));
        // Base points 25600 have the root 160, a quarter of which is 40. The HP value stays 0
        // because all four individual values are 0.
        QCOMPARE(Derived(*main), QStringList({"0", "40", "40", "40", "40", "40"}));
        Control<QAction>(*main, "kotaiHighestAction")->trigger();
        QCOMPARE(Sums(*main), DopedAt100);
        Control<QAction>(*main, "kisoHighestAction")->trigger();
        QCOMPARE(KisoTexts(*main), QStringList(5, "65535"));
        QCOMPARE(Sums(*main), BestAt100);
        Control<QAction>(*main, "kisoLowestAction")->trigger();
        QCOMPARE(KisoTexts(*main), QStringList(5, "0"));
        QCOMPARE(KotaiTexts(*main), k15);
        QTest::qWait(30);
        QVERIFY(boxes.seen().empty());

        // On another page the shortcuts do nothing.
        main->pageTabs()->setCurrentIndex(1);
        // On the calculation page this shortcut would set the individual values to 0, so the
        // unchanged 15s show that it had no effect.
        QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(KotaiTexts(*main), k15);
    }

    // A preset works before a species is chosen: the derived values drop to 0, the parameters stay
    // at 0, and the level is not part of the preset.
    void presetWithoutSpeciesUpdatesDerivedValuesOnly() {
        auto main = MakeMainWindow();
        QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(Derived(*main), QStringList(6, "0"));
        QCOMPARE(Sums(*main), NoSpecies);
        QCOMPARE(Edit(*main, "levelEdit")->text(), QStringLiteral("100"));
    }

    // Applies result words from two kinds of list view. Only the individual values and what
    // follows from them may change; level, species and visible page stay as they are.
    void resultRowGoesIntoTheIndividualValues() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        PickSpecies(*main, 0);
        TypeAndLeave(Edit(*main, "levelEdit"), "50");
        main->pageTabs()->setCurrentIndex(1);

        QListWidget list;
        list.addItems({"0000", "C579", "FFFF"});
        // No selected row: nothing changes.
        ApplySelectedRow(*main, &list);
        QCOMPARE(KotaiTexts(*main), QStringList(4, "15"));

        list.setCurrentRow(1);
        ApplySelectedRow(*main, &list);
        // The hexadecimal digits C, 5, 7, 9 stand for attack, defense, speed and special, so the
        // last two change places in the order of the fields.
        QCOMPARE(KotaiTexts(*main), QStringList({"12", "5", "9", "7"}));
        QCOMPARE(Label(*main, "hpKotaiLabel"), QStringLiteral("7"));
        QCOMPARE(Sums(*main), MixedAt50);
        QCOMPARE(main->pageTabs()->currentIndex(), 1);
        QCOMPARE(Edit(*main, "levelEdit")->text(), QStringLiteral("50"));
        QCOMPARE(main->catalogue().selectedRow(), 0);

        // A model/view list: its selected row's text.
        QStandardItemModel model;
        // The model takes ownership of the appended items.
        for (const char* row : {"2AAA", "FFFF"})
            model.appendRow(new QStandardItem(QString::fromLatin1(row)));
        QListView view;
        view.setModel(&model);
        ApplySelectedRow(*main, &view);
        // The view has no selection yet, so the values from C579 remain.
        QCOMPARE(KotaiTexts(*main), QStringList({"12", "5", "9", "7"}));
        // Selects the row without making it the current one, so the selection alone has to be
        // enough.
        view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::ClearAndSelect);
        ApplySelectedRow(*main, &view);
        QCOMPARE(KotaiTexts(*main), QStringList({"2", "10", "10", "10"}));
        // 2 and the three 10s are all even, so no lowest bit is set and HP gets 0.
        QCOMPARE(Label(*main, "hpKotaiLabel"), QStringLiteral("0"));
        view.selectionModel()->setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
        ApplySelectedRow(*main, &view);
        QCOMPARE(KotaiTexts(*main), QStringList(4, "15"));
        QTest::qWait(30);
        QVERIFY(boxes.seen().empty());
    }
};

// Creates the QApplication that widgets need before any test runs. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SumPageTest)
#include "parameter_calc_page_test.moc"
