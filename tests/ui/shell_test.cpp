#include "app/main_window.h"
#include "app/startup.h"
#include "core/pages/calc_page.h"
#include "core/pages/commands.h"
#include "core/pages/page_state.h"
#include "core/planner/kiso_sum.h"
#include "ui/calc/parameter_calc_page.h"
#include "ui/help_context.h"
#include "ui/planner/planner_page.h"
#include "ui/search/parameter_check_page.h"
#include "ui/search/program_check_page.h"
#include "ui_support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs a test step in another current directory and comes back.
class CurrentDirectory {
  public:
    // The old path is taken in the initialiser, before the body moves away. A failed move ends the
    // run, as the window would otherwise look for its data file in the wrong folder.
    explicit CurrentDirectory(const QString& path) : previous_(QDir::currentPath()) {
        if (!QDir::setCurrent(path))
            qFatal("cannot enter %s", qPrintable(path));
    }
    // Tests declare this after their QTemporaryDir, so it is destroyed first and the process has
    // left the folder before the folder is deleted.
    ~CurrentDirectory() { QDir::setCurrent(previous_); }

  private:
    // QDir::currentPath() gives an absolute path, so the way back does not depend on the folder
    // that is current by then.
    QString previous_;
};

// Opened without text mode, so the \r\n and \x1A in the test data reach the disk unchanged. The
// file closes on return, which flushes it before a window reads it. A short write is fatal too.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The text for a file that could not be read at all; a file that was read but refused gives a text
// naming the line instead.
const QString LoadFailedText = QStringLiteral("KORVALE.DATの読みこみに失敗しました");

// Exactly one box was shown, with the error look of a failed start.
void VerifyOneStartError(const MessageBoxCatcher& catcher, const QString& text) {
    QCOMPARE(catcher.seen().size(), std::size_t{1});
    const SeenBox& box = catcher.seen().front();
    QCOMPARE(box.text, text);
    QCOMPARE(box.caption, ErrorCaption);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(box.owner == nullptr);
}

// findChild searches all descendants, so actions in sub-menus are found as well. Ending the run on
// a missing name lets callers use the pointer directly.
QAction* Action(MainWindow& main, const char* name) {
    auto* action = main.findChild<QAction*>(name);
    if (!action)
        qFatal("no action %s", name);
    return action;
}

// Callers mostly go on to menuAction(), the entry that stands for the menu in its parent and
// carries its enabled state.
QMenu* Menu(MainWindow& main, const char* name) {
    auto* menu = main.findChild<QMenu*>(name);
    if (!menu)
        qFatal("no menu %s", name);
    return menu;
}

// The items of a menu as "name caption", sub-menus by their menu's name.
QStringList Items(const QList<QAction*>& actions) {
    QStringList items;
    for (QAction* a : actions) {
        // Separators are tested first. One without an object name becomes " -" with a leading
        // space, which is how the expected lists spell it.
        if (a->isSeparator())
            items << a->objectName() + QStringLiteral(" -");
        else if (a->menu())
            items << a->menu()->objectName() + ' ' + a->text();
        else
            items << a->objectName() + ' ' + a->text();
    }
    return items;
}

// tabRect() is in the tab bar's coordinates, so the click goes to the bar and not to the tab
// widget. Unlike setCurrentIndex(), this takes the route of a real mouse press.
void ClickTab(MainWindow& main, int index) {
    QTabBar* bar = main.pageTabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

} // namespace

class ShellTest : public QObject {
    Q_OBJECT
  private slots:
    void startsWithSpeciesInFileOrderAndNothingSelected() {
        auto main = MakeMainWindow();
        QVERIFY(main->loaded());
        QListWidget* list = main->speciesList();
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        QCOMPARE(rows, QStringList({QStringLiteral("001 テスト"), QStringLiteral("002 サンプル"),
                                    QStringLiteral("003 ヒトツメ"), QStringLiteral("004 チイサナ"),
                                    QStringLiteral("005 オオキナ")}));
        QCOMPARE(main->catalogue().table().SpeciesCount(), 5);
        QCOMPARE(main->catalogue().selectedRow(), -1);
        QVERIFY(main->catalogue().selectedSpecies() == nullptr);
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(main->sortButtons()->checkedId(), 0);
        QCOMPARE(main->sortButtons()->checkedButton()->text(), QStringLiteral("旧図鑑"));
        QCOMPARE(static_cast<int>(main->catalogue().sortOrder()), 0);
        QCOMPARE(main->graph()->title(), QStringLiteral("ケルナドの成長率"));
        QCOMPARE(main->pageTabs()->currentIndex(), 0);
        QVERIFY(Menu(*main, "valueMenu")->menuAction()->isEnabled());
        QVERIFY(Action(*main, "exportAction")->isEnabled());
    }

    // The first paint shows the calculation page at once; the other pages get
    // their controls right after it, complete and working.
    void hiddenPagesAreBuiltAfterTheFirstPaint() {
        PrepareApplication();
        MainWindow main;
        struct FirstPaint : QObject {
            MainWindow* main = nullptr;
            bool seen = false;
            QStringList controls; // of those below, the ones that existed
            bool eventFilter(QObject* watched, QEvent* event) override {
                if (!seen && watched == main && event->type() == QEvent::Paint) {
                    seen = true;
                    for (const char* name : {"levelEdit", "checkLevelEdit", "observationList", "defeatList"})
                        if (main->findChild<QWidget*>(name))
                            controls << name;
                }
                return false;
            }
        } firstPaint;
        firstPaint.main = &main;
        main.installEventFilter(&firstPaint);
        main.show();
        QVERIFY(QTest::qWaitFor([&] { return firstPaint.seen; }));
        QCOMPARE(firstPaint.controls, QStringList{"levelEdit"});

        QVERIFY(QTest::qWaitFor([&] { return main.pageControlsBuilt(); }));
        QCOMPARE(Control<QLineEdit>(main, "checkLevelEdit")->accessibleName(), RowName("checkLevelEdit"));
        QCOMPARE(Control<QAbstractItemView>(main, "observationList")->accessibleName(),
                 RowName("observationList"));
        ClickTab(main, 3);
        auto* defeatList = Control<QAbstractItemView>(main, "defeatList");
        QVERIFY(defeatList->isVisible());
        QCOMPARE(defeatList->accessibleName(), RowName("defeatList"));
        SelectSpecies(main, 0);
        QTest::mouseClick(Control<QPushButton>(main, "addDefeatButton"), Qt::LeftButton);
        QCOMPARE(defeatList->model()->rowCount(), 1);
        QVERIFY(Control<QPushButton>(main, "sumDefeatsButton")->isEnabled());
    }

    // A page asked for before the first paint builds its controls first: on
    // a click on its tab, or when a new selection updates it.
    void pageNeededBeforeTheFirstPaintIsBuiltFirst() {
        PrepareApplication();
        {
            MainWindow main;
            main.show();
            // There is no wait between show() and this click, so that the click comes before the
            // first paint.
            ClickTab(main, 2);
            QVERIFY(main.programCheckPage()->built());
            // The two other pages must still be unbuilt; otherwise the click could simply have set
            // off the building of everything.
            QVERIFY(!main.checkPage()->built());
            QVERIFY(!main.plannerPage()->built());
            QVERIFY(QTest::qWaitFor([&] { return main.pageControlsBuilt(); }));
            QVERIFY(Control<QAbstractItemView>(main, "observationList")->isVisible());
        }
        MainWindow main; // never shown
        // Without show() there is no paint to start the building, so the selection itself has to
        // get the page built, or the label below would not be found.
        main.catalogue().select(0);
        const std::uint16_t hpBase = main.catalogue().selectedSpecies()->HP;
        // The expected number comes from the same core function, fed with the selected species'
        // own HP. Row 0 of the fixture must have an HP for which a count exists, since the result
        // is dereferenced.
        QCOMPARE(Control<QLabel>(main, "hpDefeatCountLabel")->text(),
                 QString::number(*korvale::KisoDefeatCount(korvale::KisoPointsToMaxLevel, hpBase)));
    }

    void windowHasFixedFrameWithoutMaximise() {
        auto main = MakeMainWindow();
        QCOMPARE(main->objectName(), QStringLiteral("mainWindow"));
        QCOMPARE(main->windowTitle(), RowText("mainWindow"));
        QCOMPARE(main->centralWidget()->size(), QSize(491, 364));
        const Qt::WindowFlags flags = main->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowSystemMenuHint);
        QCOMPARE(main->minimumSize(), main->maximumSize());
        const QSize before = main->size();
        main->resize(before + QSize(200, 150));
        QCoreApplication::processEvents();
        QCOMPARE(main->size(), before);
        QCOMPARE(main->centralWidget()->size(), QSize(491, 364));
    }

    void regionsSitWhereTheyBelongWithTheirFontsHintsAndHelp() {
        auto main = MakeMainWindow();
        const struct {
            const char* name;
            QRect place;
            const char* face; // the face actually drawn, not only asked for
            int pixels;
            bool hinted; // its row's hint is its tool tip
            int help;
        } regions[] = {
            {"sortGroup", {0, 0, 107, 152}, "IPAGothic", 13, true, 5},
            {"speciesList", {0, 154, 107, 208}, "IPAGothic", 12, true, 3},
            {"graph", {112, 0, 377, 134}, "IPAGothic", 12, true, 3},
            {"pageTabs", {112, 136, 377, 225}, "IPAPGothic", 12, false, 3},
        };
        for (const auto& r : regions) {
            auto* w = main->centralWidget()->findChild<QWidget*>(r.name, Qt::FindDirectChildrenOnly);
            QVERIFY2(w, r.name);
            QCOMPARE(w->geometry(), r.place);
            QCOMPARE(QFontInfo(w->font()).family(), QString::fromUtf8(r.face));
            QCOMPARE(w->font().pixelSize(), r.pixels);
            QCOMPARE(w->toolTip(), r.hinted ? RowHint(r.name) : QString());
            QVERIFY(!r.hinted || !w->toolTip().isEmpty());
            QCOMPARE(w->property(HelpContextProperty).toInt(), r.help);
        }
        QCOMPARE(main->property(HelpContextProperty).toInt(), 1);
        // Text that names a classic face is drawn in the same faces.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ ゴシック"))).family(), QStringLiteral("IPAGothic"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("ＭＳ Ｐゴシック"))).family(), QStringLiteral("IPAPGothic"));
        auto* sortGroup = main->findChild<QGroupBox*>("sortGroup");
        QCOMPARE(sortGroup->title(), RowText("sortGroup"));
        QCOMPARE(main->sortButtons()->buttons().size(), 10);
        // The items of the sort group share its face.
        QCOMPARE(main->sortButtons()->button(9)->font().pixelSize(), 13);
    }

    void speciesListRowsAreTwelvePixelsAndTakeNoInputMethod() {
        auto main = MakeMainWindow();
        QListWidget* list = main->speciesList();
        QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(list->visualItemRect(list->item(0)).height(), 12);
        QCOMPARE(list->visualItemRect(list->item(1)).top() - list->visualItemRect(list->item(0)).top(), 12);
        // Row 4 starts at 4 × 12 = 48, so no spacing adds up between the rows.
        QCOMPARE(list->visualItemRect(list->item(4)).top() - list->visualItemRect(list->item(0)).top(), 48);
        SelectSpecies(*main, 2);
        QCOMPARE(main->catalogue().selectedRow(), 2);
        // The list must hold the focus for the last check, which asks the widget that would really
        // receive the keys.
        QVERIFY(list->hasFocus());
        QVERIFY(!list->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(!QApplication::focusWidget()->testAttribute(Qt::WA_InputMethodEnabled));
    }

    void pagesHaveTheirCaptionsHintsAndHelp() {
        auto main = MakeMainWindow();
        QTabWidget* pages = main->pageTabs();
        const struct {
            const char* name;
            int help;
        } expected[] = {
            {"calcPage", 6},
            {"checkPage", 7},
            {"programCheckPage", 4},
            {"plannerPage", 26},
        };
        QCOMPARE(pages->count(), 4);
        // Every caption can be read whole: no tab reaches past the bar or cuts its text.
        QTabBar* bar = pages->tabBar();
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(bar->rect().contains(bar->tabRect(i)), qPrintable(pages->tabText(i)));
            QVERIFY(bar->fontMetrics().horizontalAdvance(pages->tabText(i)) <= bar->tabRect(i).width());
        }
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pages->widget(i)->objectName(), QString::fromUtf8(expected[i].name));
            const auto page = static_cast<korvale::Page>(i);
            QCOMPARE(pages->tabText(i), QString::fromUtf8(korvale::PageCaption(page)));
            QCOMPARE(pages->tabToolTip(i), QString::fromUtf8(korvale::PageHint(page)));
            QCOMPARE(pages->widget(i)->property(HelpContextProperty).toInt(), expected[i].help);
        }
        QCOMPARE(static_cast<QWidget*>(main->calcPage()), pages->widget(0));
        QCOMPARE(static_cast<QWidget*>(main->checkPage()), pages->widget(1));
        QCOMPARE(static_cast<QWidget*>(main->programCheckPage()), pages->widget(2));
        QCOMPARE(static_cast<QWidget*>(main->plannerPage()), pages->widget(3));
    }

    void menuTreeHasItsNamesCaptionsAndShortcuts() {
        auto main = MakeMainWindow();
        QMenuBar* bar = main->menuBar();
        QCOMPARE(bar->objectName(), QStringLiteral("mainMenu"));
        // "objectName caption", the caption as the core has it.
        using M = korvale::Menu;
        const auto menu = [](M m) {
            return QString::fromLatin1(korvale::MenuName(m)) + ' ' +
                   QString::fromUtf8(korvale::MenuCaption(m));
        };
        const auto command = [](const char* name, M m, const char* command) {
            return QString::fromLatin1(name) + ' ' +
                   QString::fromUtf8(korvale::MenuCommand(m, command).caption);
        };
        const auto preset = [](const char* name, bool submenu = false) {
            for (const korvale::PresetCommand& p : korvale::ValueMenuCommands())
                if (std::string_view(p.name) == name)
                    return QString::fromUtf8(submenu ? p.submenu : p.caption);
            return QString();
        };
        const auto presetItem = [&](const char* name) {
            return QString::fromLatin1(name) + ' ' + preset(name);
        };
        QCOMPARE(Items(bar->actions()), QStringList({menu(M::File), menu(M::Value), menu(M::Help)}));
        QCOMPARE(Items(Menu(*main, "fileMenu")->actions()),
                 QStringList({command("exportAction", M::File, "export"), " -",
                              command("exitAction", M::File, "exit")}));
        QCOMPARE(Items(Menu(*main, "valueMenu")->actions()),
                 QStringList({"kotaiPresetMenu " + preset("kotaiHighestAction", true),
                              "kisoPresetMenu " + preset("kisoHighestAction", true),
                              presetItem("allHighestAction"), presetItem("allLowestAction"),
                              presetItem("kotaiOnlyHighestAction")}));
        QCOMPARE(Items(Menu(*main, "kotaiPresetMenu")->actions()),
                 QStringList({presetItem("kotaiHighestAction"), presetItem("kotaiLowestAction")}));
        QCOMPARE(Items(Menu(*main, "kisoPresetMenu")->actions()),
                 QStringList({presetItem("kisoHighestAction"), presetItem("kisoLowestAction"),
                              presetItem("kisoFullDopingAction")}));
        QCOMPARE(Items(Menu(*main, "helpMenu")->actions()),
                 QStringList({command("helpContentsAction", M::Help, "helpContents"),
                              command("helpSearchAction", M::Help, "helpSearch"), " -",
                              command("aboutAction", M::Help, "about")}));

        QCOMPARE(Action(*main, "allHighestAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
        QCOMPARE(Action(*main, "allLowestAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(Action(*main, "kotaiOnlyHighestAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_B));
        int withShortcut = 0;
        // The menus' shortcuts; the lists' context menus have theirs (Ctrl+C, Ctrl+I).
        for (QAction* a : bar->findChildren<QAction*>())
            withShortcut += a->shortcut().isEmpty() ? 0 : 1;
        QCOMPARE(withShortcut, 3);
        QCOMPARE(Action(*main, "exitAction")->toolTip(),
                 QString::fromUtf8(korvale::MenuCommand(korvale::Menu::File, "exit").hint));
        QVERIFY(!Action(*main, "exitAction")->toolTip().isEmpty());
    }

    void valueMenuAndExportFollowThePage() {
        auto main = MakeMainWindow();
        SelectSpecies(*main, 1);
        // The menu's own entry is asked, since that is what greys out in the menu bar.
        QAction* data = Menu(*main, "valueMenu")->menuAction();
        QAction* save = Action(*main, "exportAction");
        QAction* file = Menu(*main, "fileMenu")->menuAction();
        QAction* helpMenu = Menu(*main, "helpMenu")->menuAction();
        // A failing check inside the lambda leaves only the lambda. The loops therefore ask
        // currentTestFailed() after each call and stop with the step that went wrong.
        const auto verifyPage = [&](int index) {
            QCOMPARE(main->pageTabs()->currentIndex(), index);
            QCOMPARE(data->isEnabled(), index == 0);
            QCOMPARE(save->isEnabled(), index == 0);
            QCOMPARE(Action(*main, "allHighestAction")->isEnabled(), index == 0);
            // Nothing else changes with the page.
            QVERIFY(file->isEnabled());
            QVERIFY(helpMenu->isEnabled());
            QVERIFY(Action(*main, "exitAction")->isEnabled());
            QVERIFY(Action(*main, "aboutAction")->isEnabled());
            QCOMPARE(main->catalogue().selectedRow(), 1);
        };
        // Starting from page 0, the two loops together go from page 0 to each other page and back,
        // and also between later pages, such as 2 to 3 and 3 to 1, where the menu has to stay
        // disabled.
        for (int index : {1, 0, 2, 3, 0, 3, 1, 0}) {
            ClickTab(*main, index);
            verifyPage(index);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after clicking tab %1").arg(index)));
        }
        for (int index : {2, 0, 1, 3, 0}) {
            // The same rule without the mouse: a page chosen by program must switch the menu just
            // as a click does.
            main->pageTabs()->setCurrentIndex(index);
            verifyPage(index);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("after choosing page %1").arg(index)));
        }
    }

    void valueShortcutsWorkOnlyOnTheFirstPage() {
        auto main = MakeMainWindow();
        const struct {
            const char* name;
            Qt::Key key;
        } shortcuts[] = {{"allHighestAction", Qt::Key_M},
                         {"allLowestAction", Qt::Key_N},
                         {"kotaiOnlyHighestAction", Qt::Key_B}};
        for (const auto& s : shortcuts) {
            // A new spy per shortcut starts from zero. Its count goes to 1 on the first page,
            // stays at 1 through pages 1 to 3 and reaches 2 back on the first page, which shows
            // that the action was enabled again.
            QSignalSpy spy(Action(*main, s.name), &QAction::triggered);
            main->pageTabs()->setCurrentIndex(0);
            QTest::keyClick(main.get(), s.key, Qt::ControlModifier);
            QCOMPARE(spy.count(), 1);
            for (int page = 1; page < 4; ++page) {
                ClickTab(*main, page);
                QTest::keyClick(main.get(), s.key, Qt::ControlModifier);
                QVERIFY2(spy.count() == 1, s.name);
            }
            ClickTab(*main, 0);
            QTest::keyClick(main.get(), s.key, Qt::ControlModifier);
            QCOMPARE(spy.count(), 2);
        }
    }

    void valueShortcutsStillWorkAfterAMenuItemWasChosen() {
        auto main = MakeMainWindow();
        auto* valueMenu = main->findChild<QMenu*>("valueMenu");
        QSignalSpy minSpy(Action(*main, "allLowestAction"), &QAction::triggered);
        QSignalSpy maxSpy(Action(*main, "allHighestAction"), &QAction::triggered);
        // Alt+D is the mnemonic in 値(&D) and opens the menu from the keyboard.
        QTest::keyClick(main.get(), Qt::Key_D, Qt::AltModifier);
        QTRY_VERIFY(valueMenu->isVisible());
        QAction* item = Action(*main, "allLowestAction");
        // actionGeometry() is in the menu's coordinates, so the menu itself is the target. The
        // menu has to be visible by now for the click to land on the item.
        QTest::mouseClick(valueMenu, Qt::LeftButton, {}, valueMenu->actionGeometry(item).center());
        QTRY_COMPARE(minSpy.count(), 1);
        // Both waits come before the key press: while a popup is open or another window is active,
        // the key would not reach the main window's shortcuts.
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(main->isActiveWindow());
        // Another action than the one just chosen, so the count of 1 can only come from the
        // shortcut.
        QTest::keyClick(main.get(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(maxSpy.count(), 1);
    }

    // The rows put nothing, or something that is not a regular file, under the data file's name.
    // The pipe matters because opening a FIFO for reading normally blocks until a writer appears,
    // so a start that simply opened it would hang.
    void missingDataFileShowsOneErrorAndLoadsNothing_data() {
        QTest::addColumn<QString>("inTheWay");
        QTest::newRow("nothing") << QString();
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("a pipe") << QStringLiteral("pipe");
        QTest::newRow("a link to nowhere") << QStringLiteral("link");
    }

    void missingDataFileShowsOneErrorAndLoadsNothing() {
        NoInstalledData onlyThisFolder;
        QFETCH(QString, inTheWay);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // mkfifo and symlink take bytes, so the path is encoded the way Qt encodes file names.
        const QByteArray path = QFile::encodeName(dir.filePath("korvale.dat"));
        if (inTheWay == "folder")
            QVERIFY(QDir(dir.path()).mkdir("korvale.dat"));
        else if (inTheWay == "pipe")
            QCOMPARE(::mkfifo(path.constData(), 0600), 0);
        else if (inTheWay == "link")
            QCOMPARE(::symlink("gone.dat", path.constData()), 0);
        CurrentDirectory inside(dir.path());
        // The catcher has to exist before the window, whose constructor loads the data and shows
        // the box.
        MessageBoxCatcher catcher;
        MainWindow main;
        VerifyOneStartError(catcher, LoadFailedText);
        QVERIFY(!main.loaded());
        QCOMPARE(main.speciesList()->count(), 0);
        // The window object survives a failed load: its table can still be asked and holds no
        // species.
        QCOMPARE(main.catalogue().table().SpeciesCount(), 0);
    }

    void unreadableDataFileCountsAsMissing() {
        NoInstalledData onlyThisFolder;
        // The superuser can read a file whatever its permission bits say, so the refusal could not
        // be brought about.
        if (::geteuid() == 0)
            QSKIP("file permissions do not bind the superuser");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A well-formed line of nine numbers and a name, so the missing permission is the only
        // reason for the load to fail.
        WriteFile(dir.filePath("korvale.dat"), "1 1 1 1 1 1 1 1 1 A\n");
        // An empty set of permissions takes reading away from the owner as well. The folder can
        // still be removed afterwards, since deleting a file depends on the folder's permissions.
        QVERIFY(QFile::setPermissions(dir.filePath("korvale.dat"), QFileDevice::Permissions()));
        CurrentDirectory inside(dir.path());
        MessageBoxCatcher catcher;
        MainWindow main;
        VerifyOneStartError(catcher, LoadFailedText);
        QVERIFY(!main.loaded());
    }

    void malformedDataFileIsRefusedNamingTheLine_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("not a number") << QByteArray("1 2 3 4 5 6 7 8 9 A\r\n2 2 x 2 2 2 2 2 2 B\r\n")
                                      << QStringLiteral("KORVALE.DATの2行目を読みこめません: "
                                                        "数値のはずの項目が数値ではありません");
        QTest::newRow("name too long") << QByteArray("\n\n1 2 3 4 5 6 7 8 9 ABCDEFGHIJKL\n")
                                       << QStringLiteral("KORVALE.DATの3行目を読みこめません: "
                                                         "名前が11バイトを超えています");
        QByteArray tooMany;
        // All 501 lines are well formed, so only the limit of 500 can refuse the file, and it does
        // so on the first line beyond it.
        for (int i = 1; i <= 501; ++i)
            tooMany += QByteArray::number(i) + " 1 1 1 1 1 1 1 1 N\n";
        QTest::newRow("501 species") << tooMany
                                     << QStringLiteral("KORVALE.DATの501行目を読みこめません: "
                                                       "ケルナドの数が500を超えています");
    }

    void malformedDataFileIsRefusedNamingTheLine() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        WriteFile(dir.filePath("korvale.dat"), bytes);
        CurrentDirectory inside(dir.path());
        MessageBoxCatcher catcher;
        MainWindow main;
        VerifyOneStartError(catcher, text);
        QVERIFY(!main.loaded());
        // Nothing is kept of a refused file, not even the good lines before the bad one, such as
        // the first line of the "not a number" row.
        QCOMPARE(main.speciesList()->count(), 0);
    }

    void emptyDataFileStartsWithAnEmptyList() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A blank line and then byte 0x1A, the end-of-file mark of DOS text files; neither may be
        // taken for a species.
        WriteFile(dir.filePath("korvale.dat"), "\r\n\x1A");
        CurrentDirectory inside(dir.path());
        MessageBoxCatcher catcher;
        MainWindow main;
        QVERIFY(catcher.seen().empty());
        // loaded() is what tells this from a failed start, since the species count is 0 in both.
        QVERIFY(main.loaded());
        QCOMPARE(main.speciesList()->count(), 0);
    }

    void failedStartEndsTheProgramWithStatusOne() {
        NoInstalledData onlyThisFolder;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CurrentDirectory inside(dir.path());
        {
            MessageBoxCatcher catcher;
            // Runs on the test's own application object. It must come back with 1 by itself, as
            // nothing here would end an event loop.
            QCOMPARE(RunKorvale(*qApp), 1);
            VerifyOneStartError(catcher, LoadFailedText);
            // The application name must be set even when the start fails.
            QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("KORVALE"));
        }
        WriteFile(dir.filePath("korvale.dat"), "1 2 3\n");
        // The first catcher ended with its block, so this one starts empty and can again expect
        // exactly one box.
        MessageBoxCatcher catcher;
        QCOMPARE(RunKorvale(*qApp), 1);
        VerifyOneStartError(catcher, QStringLiteral("KORVALE.DATの1行目を読みこめません: "
                                                    "行の途中でファイルが終わっています"));
    }

    void startedProgramIsCentredAndExitEndsItWithStatusZero() {
        // Runs in the test's folder, which holds the fixture data file.
        bool shown = false;
        // Starts far off, so the distance check also fails if the timer below finds no window.
        QPoint offCentre(1000, 1000);
        // Set before RunKorvale, which does not return until the program ends; the step runs once
        // the event loop is turning.
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* main = qobject_cast<MainWindow*>(w); main && main->isVisible()) {
                    shown = main->loaded() && !main->windowIcon().isNull();
                    // frameGeometry() includes the title bar and borders, so the whole frame is
                    // centred in the screen's available area. The check below allows 2 pixels in
                    // all. It is measured before the exit is triggered.
                    offCentre = main->frameGeometry().center() - main->screen()->availableGeometry().center();
                    Action(*main, "exitAction")->trigger();
                }
            }
        });
        // Only a broken exit ever gets here: end the loop so that the failure shows.
        QTimer rescue;
        rescue.setSingleShot(true);
        // Status 99 is neither success nor the failed start's 1, so the comparison with 0 fails if
        // the loop was ended from here. The timer is local and stops with the test.
        QObject::connect(&rescue, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
        rescue.start(20000);
        QCOMPARE(RunKorvale(*qApp), 0);
        QVERIFY(shown);
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }
};

// Supplies main() and the application object that qApp stands for in the tests. The moc file is
// included after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
