#include "app/main_window.h"
#include "core/pages/dialog_texts.h"
#include "ui_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// two results should first make sure that one of them has content.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. A short write counts as failure, and the file is closed on
// return, so the program under test can open it at once.
bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The whole text of the failure box, with the path put in exactly as it was typed into the dialog.
QString ExportFailure(const QString& path) {
    return QStringLiteral("一覧リストの %1 への書きこみに失敗しました").arg(path);
}

// Types like a keyboard; characters beyond Latin-1 arrive as an input method would commit them.
void TypeText(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    // With everything selected, the first character typed replaces the old content. An empty text
    // therefore types nothing and leaves the field as it was, which folderNamedInShiftJisWorks
    // uses to accept the offered name.
    edit->selectAll();
    for (QChar ch : text) {
        // The border is 0x80: L goes as an ordinary key click, while 一 (0x4E00) goes as a key
        // event without a known key that carries the character as its text.
        if (ch.unicode() < 0x80)
            QTest::keyClick(edit, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Gathers the visible, non-empty captions of labels and buttons at any depth. Mnemonic marks stay
// in, so a button can read &Save rather than Save.
QStringList TextsOn(QWidget* window) {
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && !button->text().isEmpty())
            texts << button->text();
    return texts;
}

// overrideCursor() is null when no override is set, so the shape may be looked at only after that
// check.
bool IsBusy() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Plays the user for everything the export puts on the screen: types the next
// of the given paths into the save dialog and presses its save button (or
// cancels it when no path is left), answers the overwrite question, and
// closes every message box, recording what each showed.
class ExportDriver {
  public:
    // What a message box showed, copied before it is answered and closed. poll() fills the fields
    // by position, so their order here must match the push_back there. The tests use owner just to
    // compare it with null.
    struct Box {
        QString text;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QWidget* owner = nullptr;
        bool busy = false;
        bool plain = false; // the text is shown as written, never as markup
        QStringList buttons;
    };
    // State of the save dialog at one turn of the driver, filled by position in poll() like Box.
    // One dialog that stays open after a refusal or a "No" gives a further entry, so the number of
    // entries counts turns, not dialog objects.
    struct Dialog {
        QString objectName;
        QString title;
        QString fileName;
        QStringList filters;
        QString suffix;
        bool save = false;
        bool ownWidgets = false;
        bool confirmsOverwrite = false;
        bool busy = false;
        QString directory;
        QStringList texts; // every caption a person reads on it
    };

    // Must exist before the click that opens the dialog, since that click does not return until
    // the dialog is closed. An empty list of paths means that the dialog is cancelled at its first
    // turn.
    explicit ExportDriver(QStringList paths, bool replace = true)
        : paths_(std::move(paths)), replace_(replace) {
        timer_.setInterval(10);
        // The connection ends with timer_, a member of the driver, so no poll can reach a
        // destroyed driver.
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    // In the order shown, with questions and warnings among them; errors() picks out the critical
    // ones.
    std::vector<Box> boxes;
    std::vector<Dialog> dialogs;
    // Runs on the open dialog before the driver types into it.
    std::function<void(QFileDialog*)> inspect;

    // Chooses by icon alone, so the overwrite question and the dialog's own warning about a
    // read-only file are left out.
    std::vector<Box> errors() const {
        std::vector<Box> found;
        for (const Box& b : boxes)
            if (b.icon == QMessageBox::Critical)
                found.push_back(b);
        return found;
    }

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // Waiting for the window to become active runs the event loop, so the timer goes on firing
        // while fill() is queued or at work. Without pending_ the same dialog would be recorded
        // and filled a second time.
        if (pending_ || !modal || !modal->isVisible())
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            QStringList buttons;
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            // Under AutoText Qt decides by the content: a path with <b> in it may be taken for
            // rich text, in which case the box does not count as plain.
            const bool plain = box->textFormat() == Qt::PlainText ||
                               (box->textFormat() == Qt::AutoText && !Qt::mightBeRichText(box->text()));
            // Recorded before the answer, because the click below closes the box and the busy
            // cursor may be gone afterwards.
            boxes.push_back({box->text(), box->windowTitle(), box->icon(), box->parentWidget(), IsBusy(),
                             plain, buttons});
            // A box with a Yes button is taken for a question and answered as replace_ says. Other
            // boxes get their default button, or are closed directly when they have none, so that
            // none stays open and blocks the test.
            QAbstractButton* answer = box->button(QMessageBox::Yes)
                                          ? box->button(replace_ ? QMessageBox::Yes : QMessageBox::No)
                                          : box->defaultButton();
            if (answer)
                answer->click();
            else
                box->done(0);
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // Looks up the line edit by the object name it has in Qt's own dialog, so this depends
            // on the export not using the platform's native one.
            dialogs.push_back({dialog->objectName(), dialog->windowTitle(),
                               dialog->findChild<QLineEdit*>("fileNameEdit")->text(), dialog->nameFilters(),
                               dialog->defaultSuffix(), dialog->acceptMode() == QFileDialog::AcceptSave,
                               dialog->testOption(QFileDialog::DontUseNativeDialog),
                               !dialog->testOption(QFileDialog::DontConfirmOverwrite), IsBusy(),
                               dialog->directory().path(), TextsOn(dialog)});
            // Acting may open further modal boxes; act once this poll has returned.
            pending_ = true;
            // Queued for the next pass of the event loop. The dialog may be gone by then, and the
            // QPointer is null in that case.
            QTimer::singleShot(0, [this, dialog = QPointer<QFileDialog>(dialog)] {
                if (dialog)
                    fill(dialog);
                // Needed for the ways out of fill() that press no button, such as a cancel;
                // otherwise later boxes would never be answered.
                pending_ = false;
            });
        }
    }

    void fill(QFileDialog* dialog) {
        // Runs before the paths are looked at, so it also works on a dialog that is about to be
        // cancelled. It is cleared afterwards and so sees just the first turn.
        if (inspect) {
            inspect(dialog);
            inspect = nullptr;
        }
        // Also ends a dialog that stays open after a refusal: with the paths used up, the next
        // turn cancels it and the test does not hang.
        if (paths_.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typing goes to the dialog only once it is the active window again
        // (the offscreen platform does not hand activation back after a box closes).
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            qWarning("save dialog did not become active");
        // Taking the path out of the list makes the next turn use the next one. With {readOnly,
        // other}, the refused first name is followed by the second.
        TypeText(dialog->findChild<QLineEdit*>("fileNameEdit"), paths_.takeFirst());
        auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
        for (QAbstractButton* button : buttons->buttons()) {
            // Found by role rather than caption, since the captions are translated.
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                // The click may bring up further boxes, which the driver must answer.
                pending_ = false;
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QFAIL("the save dialog has no save button");
    }

    QTimer timer_;
    QStringList paths_;
    // The answer to a question with a Yes button: true presses Yes, false presses No.
    bool replace_;
    // Set while a dialog waits to be filled or is being filled, and cleared just before its save
    // button is pressed.
    bool pending_ = false;
};

} // namespace

// The tests share dir_ by name but not its contents: init() fills it and builds the window,
// cleanup() destroys the window and empties the folder. No test may rely on what an earlier one
// left behind.
class ExportTest : public QObject {
    Q_OBJECT
  private:
    QTemporaryDir dir_;
    // Stands in for the user's home during the whole run, and cleanupTestCase() checks that
    // nothing was put into it.
    QTemporaryDir home_;
    // The folder to return to, so that the process is not inside dir_ when its contents are
    // removed.
    QString previousDir_;
    std::unique_ptr<MainWindow> main_;

    QString path(const QString& name) const { return dir_.filePath(name); }
    QLineEdit* field(const char* name) const { return main_->findChild<QLineEdit*>(name); }
    QString label(const char* name) const { return main_->findChild<QLabel*>(name)->text(); }
    // Used to compare the folder before and after an export. QDir::System is needed to list device
    // nodes such as full.TXT, and a leftover temporary file would show as an extra entry.
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    }
    // The tests look at files and labels right after this returns, so the export must have run to
    // its end within the click. An ExportDriver has to be in place first, or nobody answers the
    // dialog.
    void clickSave() { QTest::mouseClick(main_->findChild<QPushButton*>("exportButton"), Qt::LeftButton); }
    // Opens the file menu on the menu bar and clicks its export item.
    void menuSave() {
        auto* menu = main_->findChild<QMenu*>("fileMenu");
        QMenuBar* bar = main_->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        // The item is clicked at its place inside the popup, so the popup must be on the screen
        // first.
        QVERIFY(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        auto* item = main_->findChild<QAction*>("exportAction");
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

  private slots:
    // Qt's own settings would go under this empty home; the program must write none.
    void initTestCase() {
        // Runs before the first init(), so the environment is in place before any window is made.
        // XDG_CONFIG_HOME is set as well because an inherited value would send settings somewhere
        // other than this home.
        QVERIFY(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(".config")));
    }

    void cleanupTestCase() {
        main_.reset(); // the save dialog goes with the window, and with it any settings it would save
        // Hidden entries are included because settings would land in .config, which a plain
        // listing leaves out.
        QCOMPARE(QDir(home_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // Every test runs in a folder of its own whose data file holds the two
    // species of the hand-made file: 001 テスト and 002 サンプル.
    void init() {
        QVERIFY(dir_.isValid());
        // Splitting drops the newlines, which are put back below. Two terminated lines give three
        // parts, so a size above 2 proves that both species lines are complete.
        const QList<QByteArray> lines = ReadAll(QStringLiteral(KORVALE_FIXTURES "/korvale.dat")).split('\n');
        QVERIFY(lines.size() > 2);
        QVERIFY(WriteAll(path("korvale.dat"), lines[0] + '\n' + lines[1] + '\n'));
        previousDir_ = QDir::currentPath();
        // Must come before the window is made, which takes korvale.dat from the current folder.
        QDir::setCurrent(dir_.path());
        main_ = MakeMainWindow();
        QVERIFY(main_->loaded());
        QCOMPARE(main_->catalogue().table().SpeciesCount(), 2);
    }

    // The order matters: first the window goes, then the process leaves the folder, then the
    // folder is deleted. It is made again at once because dir_ serves the next test too.
    void cleanup() {
        main_.reset();
        QDir::setCurrent(previousDir_);
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(dir_.path());
    }

    void workedExampleFromButtonAndMenuIsTheHandMadeFile() {
        const char* fields[][2] = {{"levelEdit", "50"},          {"attackKotaiEdit", "15"},
                                   {"defenseKotaiEdit", "14"},   {"specialKotaiEdit", "13"},
                                   {"speedKotaiEdit", "12"},     {"hpKisoEdit", "65535"},
                                   {"attackKisoEdit", "10000"},  {"defenseKisoEdit", "0"},
                                   {"specialKisoEdit", "25600"}, {"speedKisoEdit", "63002"}};
        for (auto& [name, text] : fields)
            TypeText(field(name), QString::fromLatin1(text));

        // One driver serves both exports: the button's dialog takes the first path and the menu's
        // dialog the second.
        ExportDriver driver({path("button.TXT"), path("menu.TXT")});
        clickSave();
        menuSave();
        QVERIFY(QTest::qWaitFor([&] { return QFile::exists(path("menu.TXT")); }));

        const QByteArray expected = ReadAll(QStringLiteral(KORVALE_FIXTURES "/export_worked_example.txt"));
        // Without this, an unreadable fixture and two unwritten files would all read as empty and
        // compare equal.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(ReadAll(path("button.TXT")), expected);
        QCOMPARE(ReadAll(path("menu.TXT")), expected);
        QCOMPARE(driver.dialogs.size(), 2u);
        QVERIFY(driver.boxes.empty());
        // The page shows the values the file was written with.
        QCOMPARE(label("hpKotaiLabel"), QStringLiteral("9"));
        // The expected levels fit the square root, rounded up, divided by 4: 10000 gives 100 and
        // 25, 25600 gives 160 and 40. 63002 lies just above 251 squared (63001), so it rounds up
        // to 252 and gives 63, where rounding down would give 62.
        const char* levels[][2] = {{"hpKisoLevelLabel", "63"},
                                   {"attackKisoLevelLabel", "25"},
                                   {"defenseKisoLevelLabel", "0"},
                                   {"specialKisoLevelLabel", "40"},
                                   {"speedKisoLevelLabel", "63"}};
        for (auto& [name, text] : levels)
            QCOMPARE(label(name), QString::fromLatin1(text));
        QVERIFY(!QApplication::overrideCursor());
    }

    void saveDialogIsSetUpAndListsTextFilesOfEitherCase() {
        for (const char* name : {"lower.txt", "UPPER.TXT", "other.dat"})
            QVERIFY(WriteAll(path(name), "x"));
        QStringList shown;
        ExportDriver driver({});
        // No path is given, so the dialog is cancelled after this look at its list. The names are
        // copied out because the view may not outlive the dialog.
        driver.inspect = [&shown](QFileDialog* dialog) {
            auto* view = dialog->findChild<QListView*>("listView");
            auto names = [view] {
                QStringList names;
                const QAbstractItemModel* model = view->model();
                for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                    const QModelIndex index = model->index(row, 0, view->rootIndex());
                    // Disabled rows are skipped, so a file that is merely greyed out counts as not
                    // offered.
                    if (model->flags(index) & Qt::ItemIsEnabled)
                        names << index.data().toString();
                }
                return names;
            };
            // The file model reads the folder in the background, so the list can still be empty
            // when the dialog appears.
            QVERIFY(QTest::qWaitFor([&] { return names().contains("UPPER.TXT"); }));
            shown = names();
        };
        clickSave();

        QCOMPARE(driver.dialogs.size(), 1u);
        const ExportDriver::Dialog& d = driver.dialogs[0];
        QCOMPARE(d.objectName, QStringLiteral("exportDialog"));
        QCOMPARE(d.title, QStringLiteral("一覧を出力するファイル名を選択"));
        QCOMPARE(d.fileName, QStringLiteral("KORVOUT.TXT"));
        QCOMPARE(d.filters, QStringList{QStringLiteral("テキストファイル(*.TXT)")});
        QCOMPARE(d.suffix, QStringLiteral("TXT"));
        QVERIFY(d.save && d.ownWidgets && d.confirmsOverwrite && !d.busy);
        // The filter says *.TXT, yet lower.txt must be offered too: matching ignores case.
        QVERIFY2(shown.contains("lower.txt"), qPrintable(shown.join(',')));
        QVERIFY(shown.contains("UPPER.TXT"));
        QVERIFY(!shown.contains("other.dat"));
    }

    void cancelChangesNothing() {
        // The field now says 0 but the label must keep 63, the level of the earlier value, since a
        // cancelled export does not recalculate the page.
        field("hpKisoEdit")->setText("0");
        const QStringList before = entries();
        ExportDriver driver({});
        clickSave();
        QCOMPARE(driver.dialogs.size(), 1u);
        QVERIFY(driver.boxes.empty());
        QCOMPARE(entries(), before);
        QCOMPARE(label("hpKisoLevelLabel"), QStringLiteral("63"));
        QVERIFY(!QApplication::overrideCursor());
    }

    void typedNamesBecomeFiles_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare name gets the suffix") << "LIST"
                                                   << "LIST.TXT";
        QTest::newRow("lower-case suffix kept") << "list.txt"
                                                << "list.txt";
        QTest::newRow("Japanese folder and name with blanks") << "出力 フォルダ/一覧 テスト"
                                                              << "出力 フォルダ/一覧 テスト.TXT";
    }
    void typedNamesBecomeFiles() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // Made for all rows, though just the last one writes into it; the count of files below
        // leaves folders out.
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("出力 フォルダ")));
        ExportDriver driver({path(typed)});
        clickSave();
        QVERIFY(driver.boxes.empty());
        const QByteArray bytes = ReadAll(path(written));
        QVERIFY(bytes.startsWith("\x83\x8c\x83\x78\x83\x8b 100 ")); // レベル 100
        QCOMPARE(bytes.count("\r\n"), 14);
        // Nothing but the data file and the one file written.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files).size(), written.contains('/') ? 1 : 2);
        if (written.contains('/'))
            QCOMPARE(QDir(path("出力 フォルダ")).entryList(QDir::Files),
                     QStringList{QStringLiteral("一覧 テスト.TXT")});
    }

    void overwriteIsAskedAndNoKeepsTheFile() {
        QVERIFY(WriteAll(path("KORVOUT.TXT"), "old"));
        {
            // The block ends this driver before the next one starts; two alive at once would both
            // poll and answer the same dialog.
            ExportDriver driver({path("KORVOUT.TXT")}, /*replace=*/false);
            clickSave();
            QCOMPARE(driver.boxes.size(), 1u);
            QVERIFY(driver.boxes[0].text.contains("KORVOUT.TXT"));
            QCOMPARE(driver.dialogs.size(), 2u); // asked again after "No", then cancelled
            QCOMPARE(ReadAll(path("KORVOUT.TXT")), QByteArray("old"));
        }
        ExportDriver driver({path("KORVOUT.TXT")});
        clickSave();
        QCOMPARE(driver.boxes.size(), 1u);
        QCOMPARE(ReadAll(path("KORVOUT.TXT")).count("\r\n"), 14);
    }

    void readOnlyFileIsRefusedAndAnotherCanBeChosen() {
        const QString readOnly = path("readonly.TXT");
        QVERIFY(WriteAll(readOnly, "old"));
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        ExportDriver driver({readOnly, path("other.TXT")});
        clickSave();
        // The dialog itself refuses the file with a warning and stays open, so its second turn
        // types other.TXT and a single click on export still ends with a file.
        QCOMPARE(driver.boxes.size(), 1u);
        QVERIFY(driver.boxes[0].text.contains(readOnly));
        QCOMPARE(driver.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(driver.dialogs.size(), 2u);
        QCOMPARE(ReadAll(readOnly), QByteArray("old"));
        QCOMPARE(ReadAll(path("other.TXT")).count("\r\n"), 14);
    }

    // A failed export names the chosen path in one error box without owner,
    // shown under the busy cursor, and leaves what was there before.
    void failedExportIsReportedAndLosesNothing_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QByteArray>("before"); // content of the chosen file before, if any
        QTest::addColumn<bool>("diskFull");
        // The "folder" in this path is the regular file メモ 帳.txt written at the start of the test,
        // so nothing can be created beneath it.
        QTest::newRow("folder that cannot hold files") << "メモ 帳.txt/一覧.TXT" << QByteArray() << false;
        QTest::newRow("full device") << "full.TXT" << QByteArray() << false;
        QTest::newRow("disk full while replacing a file")
            << "KORVOUT.TXT" << QByteArray("old content") << true;
    }
    void failedExportIsReportedAndLosesNothing() {
        QFETCH(QString, chosen);
        QFETCH(QByteArray, before);
        QFETCH(bool, diskFull);
        QVERIFY(WriteAll(path("メモ 帳.txt"), "memo"));
        // The full device: a private node where one can be made, so that a fault
        // cannot replace the machine's own /dev/full; a link to it otherwise.
        if (::mknod(QFile::encodeName(path("full.TXT")).constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QVERIFY(QFile::link("/dev/full", path("full.TXT")));
        if (!before.isEmpty())
            QVERIFY(WriteAll(path(chosen), before));
        // Taken after all preparations, so any difference at the end comes from the export alone.
        const QStringList entriesBefore = entries();
        // Changes the derived HP value, so the label check below can tell that the page was
        // recalculated even though the write failed.
        field("attackKotaiEdit")->setText("14");

        ExportDriver driver({path(chosen)});
        {
            // Made just for the row that needs it and released with this block, before the checks.
            // 64 is less than an export takes: in odd.TXT below, the two lines of experience and
            // level values alone come to 78 bytes.
            std::unique_ptr<FileSizeLimit> limit;
            if (diskFull)
                limit = std::make_unique<FileSizeLimit>(64);
            clickSave();
        }

        const std::vector<ExportDriver::Box> errors = driver.errors();
        QCOMPARE(errors.size(), 1u);
        QCOMPARE(errors[0].text, ExportFailure(path(chosen)));
        QCOMPARE(errors[0].caption, ErrorCaption);
        QCOMPARE(errors[0].owner, nullptr);
        // Noted while the box was open; the next check wants the cursor restored once the export
        // is over.
        QVERIFY(errors[0].busy);
        QVERIFY(!QApplication::overrideCursor());
        // The labels already show the values of the failed export.
        QCOMPARE(label("hpKotaiLabel"), QStringLiteral("7"));
        QCOMPARE(entries(), entriesBefore);
        QCOMPARE(ReadAll(path("メモ 帳.txt")), QByteArray("memo"));
        if (!before.isEmpty())
            QCOMPARE(ReadAll(path(chosen)), before);
        // The export must not have put a regular file in place of the device. stat() follows
        // links, so this check holds for the private node and for the link to /dev/full alike.
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(path("full.TXT")).constData(), &st) == 0 && S_ISCHR(st.st_mode));
    }

    void fieldsAreReadAsTheyStandWithoutValidation() {
        // A field never checked (never left) is read as it stands: 70000 is 4464, base level 16.
        ExportDriver driver({path("odd.TXT")});
        // 70000 does not fit 16 bits: 70000 - 65536 = 4464. Its root is about 66.8, rounded up 67,
        // and a quarter of that is 16 in whole numbers.
        field("hpKisoEdit")->setText("70000");
        clickSave();
        QVERIFY(driver.errors().empty());
        const QList<QByteArray> lines = ReadAll(path("odd.TXT")).split('\n');
        // 14 lines, each ended by CR LF, give 15 parts with an empty last one. Splitting at the
        // newline leaves the CR on each line, hence the \r in the expected texts.
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines[7], QByteArray("\tHP:4464\tAT:65535\tDF:65535\tSP:65535\tAG:65535\r"));
        QCOMPARE(lines[9], QByteArray("\tHP:16\tAT:63\tDF:63\tSP:63\tAG:63\r"));
        // テスト at level 100: HP (100 + 30 + 16) + 110 = 256, the rest at full.
        QCOMPARE(lines[12], QByteArray("001 \x83\x65\x83\x58\x83\x67     256 218 238 278 298 258\r"));
        QCOMPARE(label("hpKisoLevelLabel"), QStringLiteral("16"));
    }

    void sortOrderNamesTheTitleAndTheLineOrder() {
        QTest::mouseClick(main_->findChild<QRadioButton*>("sortOrderButton3"), Qt::LeftButton);
        ExportDriver driver({path("hp.TXT")});
        clickSave();
        const QList<QByteArray> lines = ReadAll(path("hp.TXT")).split('\n');
        QCOMPARE(lines.size(), 15);
        // ＨＰ順
        QVERIFY2(lines[0].endsWith("\x82\x67\x82\x6f\x8f\x87\r"), lines[0].toHex().constData());
        // The lines follow the species table in the order the sort left it.
        for (int row = 0; row < 2; ++row) {
            // The species take the last two of the 14 lines, indexes 12 and 13. The name is
            // compared as raw bytes and includes the number, as the line starts with 001 or 002.
            const std::string_view name =
                main_->catalogue().table().records[static_cast<std::size_t>(row)].name();
            QVERIFY(lines[12 + row].startsWith(QByteArray(name.data(), static_cast<qsizetype>(name.size()))));
        }
    }

    void qtsOwnDialogTextsAreJapanese() {
        QVERIFY(WriteAll(path("KORVOUT.TXT"), "old"));
        ExportDriver driver({path("KORVOUT.TXT")}, /*replace=*/false);
        clickSave();
        QVERIFY(!driver.dialogs.empty());
        // Captions from the first turn, before anything was typed or answered.
        const QStringList texts = driver.dialogs[0].texts;
        // Save is looked for with and without its mnemonic mark because the captions are recorded
        // unaltered.
        for (const char* english : {"Look in:", "File name:", "Files of type:", "&Save", "Save", "Cancel"})
            QVERIFY2(!texts.contains(QString::fromLatin1(english)), english);
        QVERIFY2(texts.contains(QStringLiteral("キャンセル")), qPrintable(texts.join('|')));
        // The overwrite question and its answers.
        QCOMPARE(driver.boxes.size(), 1u);
        const ExportDriver::Box& question = driver.boxes[0];
        QVERIFY2(!question.text.contains("already exists"), qPrintable(question.text));
        QVERIFY(question.text.contains("KORVOUT.TXT"));
        QCOMPARE(question.buttons.size(), 2);
        for (const QString& button : question.buttons)
            QVERIFY2(!button.contains("Yes") && !button.contains("No"), qPrintable(button));
    }

    // Paths and names holding markup characters are shown as written.
    void messagesShowTheirTextAsWritten() {
        QVERIFY(QDir(dir_.path()).mkdir("r&amp;o"));
        // Read as markup, the folder would appear as r&o and <b> would vanish, so the exact
        // comparison of the text and the plain flag together cover both the string and its
        // display.
        const QString readOnly = path("r&amp;o/<b>locked.TXT");
        QVERIFY(WriteAll(readOnly, "old"));
        QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner));
        const QString missing = path("no<b>dir</b>/<i>x</i>.TXT");
        // Two different boxes come up: the dialog refuses the read-only file, and the path in a
        // folder that does not exist passes the dialog and fails in the export.
        ExportDriver driver({readOnly, missing});
        clickSave();
        QCOMPARE(driver.boxes.size(), 2u);
        QVERIFY(driver.boxes[0].text.startsWith(readOnly + '\n'));
        QVERIFY(driver.boxes[0].plain);
        QCOMPARE(driver.boxes[1].text, ExportFailure(missing));
        QVERIFY(driver.boxes[1].plain);
    }

    // The dialog offers KORVOUT.TXT in the current folder, later the last
    // accepted file; a name typed and then cancelled does not come back.
    void dialogOffersTheLastAcceptedFile() {
        QVERIFY(QDir(dir_.path()).mkdir("sub"));
        {
            ExportDriver driver({path("sub/mine.TXT")});
            clickSave();
            QCOMPARE(driver.dialogs[0].fileName, QStringLiteral("KORVOUT.TXT"));
            QCOMPARE(QDir(driver.dialogs[0].directory), QDir(dir_.path()));
        }
        {
            ExportDriver driver({});
            // Types a name while the dialog is open; with no path in the list the driver then
            // cancels it. The third opening below shows that this name was not remembered.
            driver.inspect = [](QFileDialog* dialog) {
                TypeText(dialog->findChild<QLineEdit*>("fileNameEdit"), "typed");
            };
            clickSave();
            QCOMPARE(driver.dialogs[0].fileName, QStringLiteral("mine.TXT"));
            QCOMPARE(QDir(driver.dialogs[0].directory), QDir(path("sub")));
        }
        ExportDriver driver({});
        clickSave();
        QCOMPARE(driver.dialogs[0].fileName, QStringLiteral("mine.TXT"));
    }

    // Started in a folder the user may not write (as from a menu entry that
    // set a system folder), the dialog offers the documents folder, or the
    // home folder when there is none, and the export lands there.
    void dialogOffersAFolderTheUserMayWrite_data() {
        QTest::addColumn<bool>("documents");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder") << false;
    }
    void dialogOffersAFolderTheUserMayWrite() {
        QFETCH(bool, documents);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        if (documents)
            QVERIFY(QDir(home.path()).mkdir("Documents"));
        const QString expected = documents ? home.filePath("Documents") : home.path();
        const QByteArray previousHome = qgetenv("HOME");
        const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
        // Qt finds the documents folder through the home and the user's configuration folder, so
        // both have to point into the new home, or real settings could redirect it.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
        // A process's own folder under /proc takes no new file, not even from the superuser.
        QVERIFY(QDir::setCurrent(QStringLiteral("/proc/self")));
        QVERIFY(::access(".", W_OK) != 0);
        // A bare name, so the file lands in whatever folder the dialog offers.
        ExportDriver driver({QStringLiteral("KORVOUT.TXT")});
        clickSave();
        // Folder and environment are put back before the comparisons, since a failed one leaves
        // the test at once and later tests would run with the wrong home.
        QDir::setCurrent(dir_.path());
        qputenv("HOME", previousHome);
        qputenv("XDG_CONFIG_HOME", previousConfig);
        QCOMPARE(driver.dialogs.size(), std::size_t{1});
        QCOMPARE(driver.dialogs[0].fileName, QStringLiteral("KORVOUT.TXT"));
        // Canonical paths, so that a symbolic link on the way to the temporary folder makes no
        // difference.
        QCOMPARE(QDir(driver.dialogs[0].directory).canonicalPath(), QDir(expected).canonicalPath());
        QVERIFY(driver.errors().empty());
        // The size of a file that does not exist is 0, so this covers existence as well.
        QVERIFY(QFileInfo(QDir(expected).filePath("KORVOUT.TXT")).size() > 0);
    }

    // A current folder whose name is Shift-JIS bytes, not UTF-8: the file is
    // written there, and a message shows the folder's name readably.
    void folderNamedInShiftJisWorks() {
        // Kept as bytes and used with the system calls directly, because a QString made from this
        // name need not turn back into the same bytes.
        const QByteArray folder = QFile::encodeName(dir_.path()) + "/\x83\x65\x83\x58\x83\x67"; // テスト
        QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        std::filesystem::copy_file(QFile::encodeName(path("korvale.dat")).toStdString(),
                                   folder.toStdString() + "/korvale.dat");
        // The window from init() belongs to the other folder; a new one has to be made after the
        // change of folder to work with this one.
        main_.reset();
        QVERIFY(::chdir(folder.constData()) == 0);
        main_ = MakeMainWindow();
        QVERIFY(main_->loaded());
        {
            // One empty path is not the same as no path: the driver types nothing and presses
            // save, whereas an empty list would cancel.
            ExportDriver driver({QString()}); // the offered name as it stands
            clickSave();
            QVERIFY(driver.boxes.empty());
        }
        struct stat st {};
        QVERIFY(::stat((folder + "/KORVOUT.TXT").constData(), &st) == 0 && st.st_size > 0);

        // A file that cannot be written makes the dialog show a warning with the full path, which
        // is how the folder's name gets onto the screen.
        QVERIFY(::chmod((folder + "/KORVOUT.TXT").constData(), 0444) == 0);
        ExportDriver driver({QString()});
        clickSave();
        QCOMPARE(driver.boxes.size(), 1u);
        QVERIFY2(driver.boxes[0].text.contains(QStringLiteral("テスト/KORVOUT.TXT")),
                 qPrintable(driver.boxes[0].text));
        // U+FFFD is what a decoder puts in place of bytes it cannot read.
        QVERIFY(!driver.boxes[0].text.contains(QChar(0xFFFD)));
        // The window and the process leave the folder before it is removed. This is done here
        // through std::filesystem, which takes the name as bytes; cleanup() may then reset the
        // empty pointer again without effect.
        main_.reset();
        QVERIFY(::chdir(QFile::encodeName(dir_.path()).constData()) == 0);
        std::filesystem::remove_all(folder.toStdString());
    }
};

// Supplies main() with a QApplication and runs the private slots. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ExportTest)
#include "export_test.moc"
