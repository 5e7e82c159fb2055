// The windows around the main one: the help window and 候補の内訳 open beside
// it, the keyboard comes back to it after a dialog or box, and Qt's file
// dialog writes sizes and dates in Japanese.
//
// The screen is as large as a desktop's (the offscreen default is 800 x 600,
// too small to put anything beside the main window), with window frames.
#define QTEST_QPA_MOUSE_HANDLING
#include "ui_support.h"

#include "ui/window_placement.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

namespace {

const QRect Screen(0, 0, 1280, 1024);

// Closes every modal dialog that opens: a file dialog takes `path` (when
// given) as a person types it into the name field, anything else is rejected.
class DialogAnswerer {
  public:
    explicit DialogAnswerer(QString path = {}) : path_(std::move(path)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            ++answered_;
            auto* files = qobject_cast<QFileDialog*>(dialog);
            if (files && inspect)
                inspect(files);
            if (files && !path_.isEmpty()) {
                auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
                edit->insert(path_);
                static_cast<QDialog*>(files)->accept(); // as its Save or Open button does
            } else {
                dialog->reject();
            }
        });
        timer_.start();
    }
    int answered() const { return answered_; }
    std::function<void(QFileDialog*)> inspect;

  private:
    QString path_;
    QTimer timer_;
    int answered_ = 0;
};

QWidget* VisibleWindowOf(const char* className) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits(className) && w->isVisible())
            return w;
    return nullptr;
}

void ClickAt(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(widget, button, {}, at);
}

} // namespace

class OtherWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    // The species and help files in a folder of their own, the current one.
    void initTestCase() {
        QVERIFY(folder_.isValid());
        QVERIFY(
            QFile::copy(QStringLiteral(KORVALE_FIXTURES "/korvale.dat"), folder_.filePath("korvale.dat")));
        QVERIFY(QFile::copy(QStringLiteral(KORVALE_FIXTURES "/../../data/korvale.hlp"),
                            folder_.filePath("korvale.hlp")));
        startFolder_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder_.path()));
    }
    void cleanupTestCase() { QDir::setCurrent(startFolder_); }

    void placeBeside_data() {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("room on the right")
            << QRect(100, 100, 500, 400) << QSize(300, 200) << QPoint(608, 100);
        QTest::newRow("at the right edge: left")
            << QRect(900, 100, 370, 400) << QSize(300, 200) << QPoint(592, 100);
        QTest::newRow("centred, too wide for the sides: below")
            << QRect(400, 300, 480, 400) << QSize(500, 300) << QPoint(400, 708);
        QTest::newRow("near the bottom: slides up along the side")
            << QRect(100, 800, 400, 200) << QSize(300, 400) << QPoint(508, 624);
        QTest::newRow("no room beside: the corner that covers the least")
            << QRect(300, 150, 700, 700) << QSize(600, 700) << QPoint(0, 324);
        QTest::newRow("larger than the screen: top-left corner on it")
            << QRect(0, 0, 400, 300) << QSize(1400, 1100) << QPoint(0, 0);
    }
    void placeBeside() {
        QFETCH(QRect, main);
        QFETCH(QSize, size);
        QFETCH(QPoint, expected);
        QCOMPARE(PlaceBeside(main, size, Screen), expected);
    }

    // Where the screen has room beside the main window, the window opens
    // there, on the screen and covering nothing of the main window.
    void windowsOpenBesideTheMainWindow_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("mainAtRightEdge");
        for (const char* window : {"help", "candidates"})
            for (bool right : {false, true})
                QTest::addRow("%s, main window %s", window, right ? "at the right edge" : "at the left")
                    << window << right;
    }
    void windowsOpenBesideTheMainWindow() {
        QFETCH(QString, window);
        QFETCH(bool, mainAtRightEdge);
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        const QRect available = main->screen()->availableGeometry();
        main->move(mainAtRightEdge ? available.right() - main->frameGeometry().width() - 20 : 40, 60);
        QTRY_COMPARE(main->frameGeometry().top(), 60);

        QWidget* opened = nullptr;
        if (window == "help") {
            QTest::keyClick(main->windowHandle(), Qt::Key_F1);
            QTRY_VERIFY((opened = VisibleWindowOf("HelpWindow")));
        } else {
            main->pageTabs()->setCurrentIndex(1);
            main->findChild<QAction*>("checkResultListCandidatesAction")->trigger();
            QTRY_VERIFY((opened = VisibleWindowOf("CandidatesWindow")));
        }
        const QRect frame = opened->frameGeometry();
        const QRect mainFrame = main->frameGeometry();
        QVERIFY2(!frame.intersects(mainFrame), "covers the main window");
        QVERIFY(available.contains(frame));
        QCOMPARE(frame.top(), mainFrame.top());
        const int gap = mainAtRightEdge ? mainFrame.left() - frame.right() : frame.left() - mainFrame.right();
        QVERIFY2(gap > 0 && gap < 20, qPrintable(QStringLiteral("gap %1").arg(gap)));
        QVERIFY(boxes.seen().empty());
        delete opened;
    }

    // After a dialog or box closes the main window has the keyboard again:
    // Alt+H opens the help menu without a click first.
    void keyboardComesBackAfterADialog_data() {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("about box") << "about";
        QTest::newRow("save dialog") << "save";
        QTest::newRow("load dialog, list loaded") << "load";
    }
    void keyboardComesBackAfterADialog() {
        QFETCH(QString, dialog);
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        QTemporaryDir folder;
        const QString listFile = folder.filePath("OBS.TXT");
        main->pageTabs()->setCurrentIndex(2);
        auto* observations = Control<QAbstractItemView>(*main, "observationList");
        if (dialog == "load") {
            // A list file to load, saved by the program itself.
            Control<QAbstractButton>(*main, "addObservationButton")->click();
            DialogAnswerer save(listFile);
            Control<QAction>(*main, "observationListSaveAction")->trigger();
            QTRY_COMPARE(save.answered(), 1);
            Control<QAbstractButton>(*main, "clearObservationsButton")->click();
        }
        DialogAnswerer answer(dialog == "load" ? listFile : QString());
        if (dialog == "about") {
            QTest::keyClick(main->windowHandle(), Qt::Key_H, Qt::AltModifier);
            QTest::keyClick(QApplication::activePopupWidget()->windowHandle(), Qt::Key_A);
        } else if (dialog == "save") {
            main->pageTabs()->setCurrentIndex(0);
            auto* save = Control<QAbstractButton>(*main, "exportButton");
            ClickAt(save, QPoint(6, save->height() / 2));
        } else {
            Control<QAction>(*main, "observationListLoadAction")->trigger();
        }
        QTRY_COMPARE(answer.answered(), 1);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        if (dialog == "load")
            QCOMPARE(observations->model()->rowCount(), 1);

        QTRY_COMPARE(QGuiApplication::focusWindow(), main->windowHandle());
        QCOMPARE(QApplication::activeWindow(), main.get());
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_H, Qt::AltModifier);
        auto* helpMenu = Control<QMenu>(*main, "helpMenu");
        QTRY_VERIFY(helpMenu->isVisible());
        helpMenu->close();

        if (dialog == "load") {
            // The list's own menu opens on the next right-click.
            bool menuOpened = false;
            QTimer::singleShot(100, [&] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    menuOpened = true;
                    menu->close();
                }
            });
            ClickAt(observations->viewport(), RowPoint(observations, 0), Qt::RightButton);
            QTRY_VERIFY(menuOpened);
        }
        QVERIFY(boxes.seen().empty());
    }

    // The main window where the program starts it, in the middle of the
    // screen, with no room for the help window at either side: the help window
    // covers the least of it (a strip of the bottom), and none of the menu, the
    // sort group or the graph, where a person's next clicks would otherwise
    // land in the help window.
    void helpWindowLeavesTheMainWindowsControlsFree() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        const QRect available = main->screen()->availableGeometry();
        main->move(available.center() - main->frameGeometry().center() + main->pos());
        QTRY_VERIFY(main->frameGeometry().contains(available.center()));
        QTest::keyClick(main->windowHandle(), Qt::Key_F1);
        QWidget* help = nullptr;
        QTRY_VERIFY((help = VisibleWindowOf("HelpWindow")));
        const QRect frame = help->frameGeometry();
        QVERIFY(available.contains(frame));
        for (const char* name : {"mainMenu", "sortGroup", "graph"}) {
            auto* control = Control<QWidget>(*main, name);
            QVERIFY2(!frame.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())), name);
        }
        QVERIFY(boxes.seen().empty());
        delete help;
    }

    // Sizes and dates in Qt's Japanese formats, whatever the environment's language.
    void fileDialogWritesSizesAndDatesInJapanese() {
        auto main = MakeMainWindow();
        QTemporaryDir folder;
        QFile file(folder.filePath("LIST.TXT"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(514, 'x'));
        file.close();
        const QDateTime modified = QFileInfo(file).lastModified();
        QStringList row;
        DialogAnswerer answer;
        answer.inspect = [&](QFileDialog* dialog) {
            dialog->setDirectory(folder.path());
            auto* view = dialog->findChild<QTreeView*>("treeView");
            const QAbstractItemModel* model = view->model();
            auto find = [&]() -> QModelIndex {
                for (int r = 0; r < model->rowCount(view->rootIndex()); ++r)
                    if (model->index(r, 0, view->rootIndex()).data().toString() == "LIST.TXT")
                        return model->index(r, 0, view->rootIndex());
                return {};
            };
            if (!QTest::qWaitFor([&] { return find().isValid(); }))
                return;
            const QModelIndex name = find();
            for (int column = 0; column < 4; ++column)
                row << name.siblingAtColumn(column).data().toString();
        };
        main->pageTabs()->setCurrentIndex(2);
        Control<QAction>(*main, "observationListLoadAction")->trigger();
        QTRY_COMPARE(answer.answered(), 1);
        QCOMPARE(row.size(), 4);
        const QLocale japanese(QLocale::Japanese, QLocale::Japan);
        QCOMPARE(row[1], japanese.formattedDataSize(514));
        QCOMPARE(row[3], japanese.toString(modified, QLocale::ShortFormat));
        QVERIFY(!row[1].contains("bytes"));
    }

    // A file name typed into the open dialog, as a person types it: the
    // name's completion list closes with the dialog, even when the folder
    // typed is read only afterwards, so the next click on the window acts.
    void completionListClosesWithTheDialog() {
        auto main = MakeMainWindow();
        MessageBoxCatcher boxes;
        SelectSpecies(*main, 0);
        main->pageTabs()->setCurrentIndex(2);
        auto* observations = Control<QAbstractItemView>(*main, "observationList");
        // A folder of its own, not read by the dialog before, with a list of one row.
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkpath("lists/many"));
        for (int i = 0; i < 200; ++i)
            QFile(folder.filePath(QStringLiteral("lists/many/L%1.TXT").arg(i))).open(QIODevice::WriteOnly);
        const QString listFile = folder.filePath("lists/LIST.TXT");
        {
            QFile file(listFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("5 22 11 10 12 11 11 0 0 0 0 0\r\n");
        }
        bool typed = false;
        int shownTicks = 0;
        QTimer typist;
        typist.setInterval(10);
        QObject::connect(&typist, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // Once the dialog has read its folder, as a person would see it.
            if (typed || !dialog || !dialog->isVisible() || ++shownTicks < 30)
                return;
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            typed = true;
            edit->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(edit, listFile);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        typist.start();
        Control<QAction>(*main, "observationListLoadAction")->trigger();
        QVERIFY(typed);
        QCOMPARE(observations->model()->rowCount(), 1);
        auto popupShown = [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->windowType() == Qt::Popup)
                    return true;
            return QApplication::activePopupWidget() != nullptr;
        };
        // The dialog's folders are read in the background: give them time.
        QTest::qWait(500);
        QVERIFY(!popupShown());
        QVERIFY(boxes.seen().empty());

        // The next click acts: it starts the check.
        auto* start = Control<QAbstractButton>(*main, "startProgramCheckButton");
        QVERIFY(start->isEnabled());
        auto* bar = Control<QProgressBar>(*main, "programProgressBar");
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(bar->maximum(), 1);

        // The dialog opened again completes as before.
        typed = false;
        bool completes = false;
        int ticks = 0;
        QTimer again;
        again.setInterval(10);
        QObject::connect(&again, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!typed) {
                typed = true;
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
                QTest::keyClicks(edit, folder.filePath("lists/L"));
                return;
            }
            completes = edit->completer() && edit->completer()->popup()->isVisible();
            if (completes || ++ticks > 300)
                dialog->reject();
        });
        typist.stop();
        again.start();
        Control<QAction>(*main, "observationListLoadAction")->trigger();
        QVERIFY(completes);
        QTRY_VERIFY(!popupShown());
    }

  private:
    QTemporaryDir folder_;
    QString startFolder_;
};

int main(int argc, char** argv) {
    // A desktop-sized screen with window frames, for placing windows beside each other.
    QTemporaryDir config;
    const QString path = config.filePath("screen.json");
    QFile json(path);
    if (!json.open(QIODevice::WriteOnly))
        return 2;
    json.write(QStringLiteral(R"({"windowFrameMargins": true, "screens": [{"name": "desk", "x": %1, "y": %2,
        "width": %3, "height": %4, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(Screen.x())
                   .arg(Screen.y())
                   .arg(Screen.width())
                   .arg(Screen.height())
                   .toUtf8());
    json.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(path));
    QApplication app(argc, argv);
    QTEST_DISABLE_KEYPAD_NAVIGATION
    OtherWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "other_windows_test.moc"
