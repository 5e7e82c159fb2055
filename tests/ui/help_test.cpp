#include "app/main_window.h"
#include "core/help/help_file.h"
#include "ui/help/help_desk.h"
#include "ui/help/help_window.h"
#include "ui_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// KORVALE_FIXTURES is a string literal that the compiler joins to the path, which climbs two
// folders up from the fixtures.
const QString ShippedHelp = QStringLiteral(KORVALE_FIXTURES "/../../data/korvale.hlp");

HelpWindow* FindHelp(MainWindow& main) {
    return main.findChild<HelpWindow*>("helpWindow");
}

// Gives -1 for a missing or hidden window, so a comparison with an expected topic fails with a
// readable number instead of going through a null pointer.
int ShownContext(MainWindow& main) {
    HelpWindow* window = FindHelp(main);
    return window && window->isVisible() ? window->property("currentContext").toInt() : -1;
}

// A widget of the page that takes the keyboard focus; the page itself if none does.
QWidget* FocusTarget(QWidget* page) {
    // The search is recursive, and isVisible() is true just for widgets on the shown tab, so the
    // page has to be the current one before this is called.
    for (QWidget* child : page->findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus && child->isVisible() && child->isEnabled())
            return child;
    page->setFocusPolicy(Qt::StrongFocus);
    return page;
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
    QTemporaryDir folder_;
    QString startFolder_;
    // Titles and counts are expected from this copy and not written into the tests, so rewording a
    // topic does not break them. The topic numbers are literals.
    korvale::HelpFile shipped_;

  private slots:
    void initTestCase() {
        // The program reads its help file from the current folder, next to the data file.
        QVERIFY(folder_.isValid());
        startFolder_ = QDir::currentPath();
        QVERIFY(
            QFile::copy(QStringLiteral(KORVALE_FIXTURES "/korvale.dat"), folder_.filePath("korvale.dat")));
        QVERIFY(QFile::copy(ShippedHelp, folder_.filePath("korvale.hlp")));
        QVERIFY(QDir::setCurrent(folder_.path()));
        // The relative name resolves against the folder set just above, so this parses the very
        // copy that the window finds.
        const auto loaded = korvale::LoadHelpFile("korvale.hlp");
        QVERIFY(loaded.parse.file);
        shipped_ = *loaded.parse.file;
    }
    void cleanupTestCase() { QDir::setCurrent(startFolder_); }

    void f1ShowsTheTopicOfTheFocusedControl_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("context");
        QTest::newRow("species list") << 0 << "speciesList" << 3;
        QTest::newRow("sort group item") << 0 << "sortOrderButton0" << 5;
        QTest::newRow("level field") << 0 << "levelEdit" << 6;
        QTest::newRow("base-point page") << 3 << "plannerPage" << 26;
    }
    void f1ShowsTheTopicOfTheFocusedControl() {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(int, context);
        auto main = MakeMainWindow();
        main->pageTabs()->setCurrentIndex(page);
        QWidget* widget = main->findChild<QWidget*>(control);
        QVERIFY(widget);
        if (control == "plannerPage")
            widget = FocusTarget(widget);
        widget->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), widget);

        QTest::keyClick(widget, Qt::Key_F1);
        QCOMPARE(ShownContext(*main), context);
        const QString title = QString::fromStdString(shipped_.Find(context)->title);
        QVERIFY(FindHelp(*main)->findChild<QTextBrowser*>("helpBrowser")->toPlainText().startsWith(title));
        QCOMPARE(FindHelp(*main)->windowTitle(),
                 QString::fromStdString(korvale::HelpWindowTitle(title.toStdString())));
        // The help window stays beside the main window, which remains usable.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void f1OverAnOpenMenuShowsTheMenuTopic() {
        auto main = MakeMainWindow();
        auto* menu = main->findChild<QMenu*>("valueMenu");
        QVERIFY(menu);
        // popup() returns at once, unlike exec(), so the test can go on to send keys to the open
        // menu.
        menu->popup(main->mapToGlobal(QPoint(40, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // Highlights an item without triggering it, the state in which a person would press F1.
        menu->setActiveAction(main->findChild<QAction*>("allHighestAction"));
        QTest::keyClick(menu, Qt::Key_F1);
        QCOMPARE(ShownContext(*main), 23);
        menu->close();
    }

    void menuOpensContentsAndKeywordSearchInOneWindow() {
        auto main = MakeMainWindow();
        main->findChild<QAction*>("helpContentsAction")->trigger();
        HelpWindow* window = FindHelp(*main);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->property("currentContext").toInt(), 1);
        auto* tabs = window->findChild<QTabWidget*>("helpTabs");
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->tabText(0), RowText("helpContentsTab"));
        QCOMPARE(tabs->tabText(1), RowText("helpKeywordTab"));
        QCOMPARE(window->findChild<QListWidget*>("helpContentsList")->count(),
                 static_cast<int>(shipped_.topics.size()));

        main->findChild<QAction*>("helpSearchAction")->trigger();
        QCOMPARE(FindHelp(*main), window);
        QCOMPARE(tabs->currentIndex(), 1);
        auto* filter = window->findChild<QLineEdit*>("helpKeywordFilter");
        auto* keywords = window->findChild<QListWidget*>("helpKeywordList");
        auto* topics = window->findChild<QListWidget*>("helpTopicList");
        QCOMPARE(filter->text(), QString());
        QCOMPARE(keywords->count(), static_cast<int>(shipped_.KeywordIndex().size()));
        QVERIFY(!keywords->currentItem());
        QCOMPARE(topics->count(), 0);

        // Typing a keyword narrows the list and offers its topics; Enter opens the first.
        // Japanese text arrives from the input method as one committed string.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("ドーピング回数"));
        QApplication::sendEvent(filter, &typed);
        int visible = 0;
        for (int row = 0; row < keywords->count(); ++row)
            visible += keywords->item(row)->isHidden() ? 0 : 1;
        QCOMPARE(visible, 1);
        QCOMPARE(keywords->currentItem()->text(), QStringLiteral("ドーピング回数"));
        QCOMPARE(topics->count(), 1);
        QTest::keyClick(filter, Qt::Key_Return);
        QCOMPARE(window->property("currentContext").toInt(), 4);

        // A link in a topic leads to the linked topic.
        main->helpDesk()->showContext(1);
        auto* browser = window->findChild<QTextBrowser*>("helpBrowser");
        browser->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(browser, Qt::Key_Tab);
        QTest::keyClick(browser, Qt::Key_Return);
        QCOMPARE(window->property("currentContext").toInt(), 3);
    }

    void aMissingOrBrokenHelpFileIsReported_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no help file at all
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QByteArray()
                                 << QStringLiteral("ヘルプファイル korvale.hlp を開けませんでした");
        QTest::newRow("broken") << QByteArray("[topic 1]\ntitle: a\nno blank line\n")
                                << QStringLiteral("3行目");
    }
    void aMissingOrBrokenHelpFileIsReported() {
        NoInstalledData onlyThisFolder;
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir elsewhere;
        QVERIFY(
            QFile::copy(QStringLiteral(KORVALE_FIXTURES "/korvale.dat"), elsewhere.filePath("korvale.dat")));
        if (!content.isEmpty()) {
            QFile file(elsewhere.filePath("korvale.hlp"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        auto main = MakeMainWindow();
        {
            MessageBoxCatcher boxes;
            main->findChild<QAction*>("helpContentsAction")->trigger();
            main->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(main.get()));
            main->speciesList()->setFocus();
            QTest::keyClick(main->speciesList(), Qt::Key_F1);
            QCOMPARE(boxes.seen().size(), 2u);
            for (const SeenBox& box : boxes.seen()) {
                QCOMPARE(box.caption, ErrorCaption);
                QCOMPARE(box.icon, QMessageBox::Critical);
                QCOMPARE(box.format, Qt::PlainText);
                QVERIFY2(box.text.contains(expected), qPrintable(box.text));
            }
        }
        QVERIFY(!FindHelp(*main));
        QVERIFY(QDir::setCurrent(folder_.path()));
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
