#pragma once
// Helpers shared by the window tests: a shown main window, a species picked
// like a user picks it, typing into fields, and catching modal boxes.

#include "app/main_window.h"
#include "core/pages/controls.h"
#include "core/pages/dialog_texts.h"
#include "ui/catalogue/base_stat_graph.h"
#include "ui/catalogue/species_catalogue.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <vector>

class QAbstractItemView;
class QDialog;
class QLineEdit;
class QListWidget;

// What the core's row of a control says, which the window shows: its text,
// its tool tip, its accessible name.
inline QString RowText(const char* name) {
    return QString::fromUtf8(korvale::ControlNamed(name).text);
}
inline QString RowHint(const char* name) {
    return QString::fromUtf8(korvale::ControlNamed(name).hint);
}
inline QString RowName(const char* name) {
    return QString::fromUtf8(korvale::ControlNamed(name).accessibleName);
}
inline const QString ErrorCaption = QString::fromUtf8(korvale::ErrorCaption);

// The control of that object name under `root`; the test stops when there is none.
template <typename T = QWidget> T* Control(QObject& root, const char* name) {
    T* control = root.findChild<T*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// While alive, the program finds no installed copy of its files (in the XDG
// data folders), so that a test of a missing file holds on a machine where
// the package is installed. Only where needed: Qt's file dialog reads the
// system's MIME data from the same folders.
class NoInstalledData {
  public:
    NoInstalledData() : home_(qgetenv("XDG_DATA_HOME")), dirs_(qgetenv("XDG_DATA_DIRS")) {
        qputenv("XDG_DATA_HOME", "/nonexistent/korvale-test");
        qputenv("XDG_DATA_DIRS", "/nonexistent/korvale-test");
    }
    ~NoInstalledData() {
        Restore("XDG_DATA_HOME", home_);
        Restore("XDG_DATA_DIRS", dirs_);
    }

  private:
    static void Restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QByteArray home_;
    QByteArray dirs_;
};

// A main window built in the current directory (the fixture data), shown and
// active, with the controls of every page built; the creatures it keeps live
// only as long as it does, or in the store at `storePath` when one is given.
std::unique_ptr<MainWindow> MakeMainWindow(const QString& storePath = {});

// Clicks row `row` of the species list.
void SelectSpecies(MainWindow& main, int row);
// The species list's row that shows `name` ("012 データ"); -1 for none.
int SpeciesRowNamed(MainWindow& main, const QString& name);

// Gives the field focus, selects its text and types `text` over it (no leaving).
void TypeInto(QLineEdit* edit, const QString& text);

// The tool tip that shows when the pointer rests at `at` in the list.
QString ToolTipAt(QAbstractItemView* list, QPoint at);

// The rows a list shows, first to last.
QStringList Rows(const QAbstractItemView* list);
// A point of row `row` in view (rows may run past the list's right edge),
// once the list has laid the row out.
QPoint RowPoint(QAbstractItemView* list, int row);
// Clicks row `row` of the list as a person does.
void ClickRow(QAbstractItemView* list, int row);

// Clicks row `row` of the list, chooses `caption` from its context menu and
// hands the modal dialog the command opens to `inDialog`.
void ChooseForRow(QAbstractItemView* list, int row, const QString& caption,
                  const std::function<void(QDialog*)>& inDialog);

// Right-clicks the list at `at` (a row, or the list's empty part) and chooses
// `caption` from the menu that opens; the captions the menu offered ("-" a
// separator, a tab and the key after a caption that has one) are returned.
QStringList ChooseFromContextMenu(QAbstractItemView* list, QPoint at, const QString& caption);

struct SeenBox {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* owner = nullptr;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons; // the captions, left to right as the box lays them out
    QString detail;      // the informative text below the message
};

// While alive, answers every modal message box that appears (with its default
// button) and records what it showed.
// While alive, cancels every file dialog that opens and counts them.
class FileDialogCatcher {
  public:
    FileDialogCatcher();
    int opened() const { return opened_; }

  private:
    QTimer timer_;
    int opened_ = 0;
};

// Answers the next file dialog with `path` typed into its name field (or
// cancels it for an empty path), and records how the dialog was set up.
class FileDialogDriver {
  public:
    struct Seen {
        QString title;
        bool save = false;
        QStringList filters;
        QString suffix;
        QString folder;
        bool ownDialog = false;
    };

    explicit FileDialogDriver(QString path) : path_(std::move(path)) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    std::vector<Seen> seen;

  private:
    void poll() {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || answered_ == dialog)
            return;
        answered_ = dialog;
        seen.push_back({dialog->windowTitle(), dialog->acceptMode() == QFileDialog::AcceptSave,
                        dialog->nameFilters(), dialog->defaultSuffix(), dialog->directory().absolutePath(),
                        dialog->testOption(QFileDialog::DontUseNativeDialog)});
        QTimer::singleShot(0, [this, dialog = QPointer<QFileDialog>(dialog)] {
            if (!dialog)
                return;
            if (path_.isEmpty()) {
                dialog->reject();
                return;
            }
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setFocus(Qt::OtherFocusReason);
            // The whole path at once, as a paste: typed in, the name field's completer
            // may finish listing the folder meanwhile (on a slow machine) and put the
            // folder's name in its place, which the dialog opens instead of accepting.
            edit->setText(path_);
            static_cast<QDialog*>(dialog)->accept(); // as its Save or Open button does
            answered_ = nullptr;
        });
    }

    QString path_;
    QPointer<QFileDialog> answered_;
    QTimer timer_;
};

class MessageBoxCatcher {
  public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    const std::vector<SeenBox>& seen() const { return seen_; }
    void clear() { seen_.clear(); }
    // From now on, presses the button of this caption instead of the default one.
    void answerWith(const QString& caption) { answer_ = caption; }

  private:
    void poll();
    QTimer timer_;
    QString answer_;
    std::vector<SeenBox> seen_;
};

// Makes every write past `bytes` fail while it lives, as a full disk does.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

// The twelve fields of one observation on the program check page, in the
// order of the list's row: level, six parameters, five doping counts.
inline constexpr const char* ObservationFieldNames[] = {"observationLevelEdit",
                                                        "observationHpEdit",
                                                        "observationAttackEdit",
                                                        "observationDefenseEdit",
                                                        "observationSpecialAttackEdit",
                                                        "observationSpecialDefenseEdit",
                                                        "observationSpeedEdit",
                                                        "hpDopingEdit",
                                                        "attackDopingEdit",
                                                        "defenseDopingEdit",
                                                        "specialDopingEdit",
                                                        "speedDopingEdit"};
