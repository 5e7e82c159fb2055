// A long seeded run of random user input against the real window: keys, clicks
// on every control, page switches, menus and their shortcuts, double-clicks on
// result rows, with every modal box answered. Nothing may crash or hang, and
// the window's standing promises must hold throughout.
//
// The run is reproducible from its seed, which it prints; set
// KORVALE_MONKEY_SEED to replay another one (KORVALE_MONKEY_EVENTS changes the
// length, for bisecting a failure; KORVALE_MONKEY_DATA names another data file
// to play on).

#include "app/main_window.h"
#include "core/rules/stat_rules.h"
#include "ui/help/help_window.h"
#include "ui/sjis_text.h"
#include "ui_support.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

namespace {

constexpr quint64 DefaultSeed = 0x4B4F5256414C45; // fixed, so that every run replays the same input
constexpr int DefaultEventCount = 20000;
constexpr int CheckEvery = 50;
// Far beyond the slowest single event, even under the sanitizers.
constexpr std::chrono::seconds StallLimit(90);

quint64 EnvNumber(const char* name, quint64 fallback) {
    bool ok = false;
    const quint64 value = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? value : fallback;
}

// Aborts the run, naming the event in progress, when the window stops coming
// back: a hang would otherwise only show as the test's time-out.
class Watchdog {
  public:
    explicit Watchdog(quint64 seed) : seed_(seed), last_(Clock::now()), thread_([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void beat(int index, const QString& what) {
        std::lock_guard lock(mutex_);
        last_ = Clock::now();
        index_ = index;
        what_ = what.toStdString();
    }

  private:
    using Clock = std::chrono::steady_clock;
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::seconds(1));
            if (!stop_ && Clock::now() - last_ > StallLimit) {
                std::fprintf(stderr, "monkey: seed %llu, event %d (%s) has not returned for %lld s\n",
                             static_cast<unsigned long long>(seed_), index_, what_.c_str(),
                             static_cast<long long>(StallLimit.count()));
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    quint64 seed_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    Clock::time_point last_;
    int index_ = -1;
    std::string what_;
    std::thread thread_;
};

// QTest complains about every click on a widget that does not take mice
// (labels, frames), and the offscreen platform about every window raised or
// keyboard grabbed by a menu; a monkey does those all the time, and the flood
// would push any other warning past the test's warning limit.
QtMessageHandler previousHandler = nullptr;
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && (message.contains(QLatin1String("not accepted by receiving widget")) ||
                                 message.startsWith(QLatin1String("This plugin does not support"))))
        return;
    previousHandler(type, context, message);
}

// Plays the user for everything that stops the window and waits for an
// answer: message boxes get their default button, the save dialog is either
// cancelled or pointed at a file in the scratch folder, other dialogs (the
// about box) are closed, and a context menu opened while an event is being
// delivered gets a key or two.
class Answerer {
  public:
    Answerer(quint64 seed, QString scratch) : rng_(seed ^ 0xA5A5A5A5u), scratch_(std::move(scratch)) {
        timer_.setInterval(2);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    // True while the monkey is handing an event to the window: a popup seen
    // then is blocking that event (a context menu), not one left for the monkey.
    bool delivering = false;

    std::map<QString, int> boxes;
    int saved = 0;
    // Save dialogs that would have written another file than the one typed.
    QStringList wrongFiles;
    int cancelled = 0;
    int dialogs = 0;
    int popups = 0;

  private:
    // The answer runs from the event loop, not from the timer: answering may
    // open another box (replace the file?), and a timer does not fire again
    // while its own handler is still running.
    void poll() {
        if (pending_)
            return;
        QWidget* popup = delivering ? QApplication::activePopupWidget() : nullptr;
        QWidget* modal = QApplication::activeModalWidget();
        QPointer<QWidget> target = popup ? popup : modal;
        if (!target || !target->isVisible())
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            &timer_,
            [this, target, isPopup = popup != nullptr] {
                pending_ = false;
                if (target && target->isVisible())
                    answer(target, isPopup);
            },
            Qt::QueuedConnection);
    }

    void answer(QWidget* target, bool isPopup) {
        if (isPopup) {
            ++popups;
            if (rng_() % 3 == 0)
                QTest::keyClick(target, Qt::Key_Down);
            QTest::keyClick(target, rng_() % 2 == 0 ? Qt::Key_Return : Qt::Key_Escape);
        } else if (auto* box = qobject_cast<QMessageBox*>(target)) {
            ++boxes[box->text()];
            if (QAbstractButton* button = box->defaultButton())
                button->click();
            else if (QAbstractButton* escape = box->escapeButton())
                escape->click();
            else
                box->done(0);
        } else if (auto* files = qobject_cast<QFileDialog*>(target)) {
            // Only ever a file in the scratch folder, typed as a full path.
            const QString name =
                QDir(scratch_).filePath(QStringLiteral("MONKEY%1.TXT").arg(static_cast<int>(rng_() % 3)));
            auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (edit && rng_() % 2 == 0) {
                // Typed into the focused name field, which also drops the
                // listing's selection of the file chosen last time.
                files->activateWindow();
                QApplication::setActiveWindow(files);
                edit->setFocus(Qt::OtherFocusReason);
                edit->selectAll();
                edit->insert(name);
                const QStringList chosen = files->selectedFiles();
                if (chosen != QStringList{name}) {
                    wrongFiles << QStringLiteral("typed %1, dialog chose %2")
                                      .arg(name, chosen.join(QLatin1Char(' ')));
                    files->reject();
                    return;
                }
                ++saved;
                const QPointer<QFileDialog> still(files);
                static_cast<QDialog*>(files)->accept(); // as its Save button does
                // A name it refuses (the user declined to replace it) leaves the dialog open.
                if (still && still->isVisible())
                    still->reject();
            } else {
                ++cancelled;
                files->reject();
            }
        } else if (auto* dialog = qobject_cast<QDialog*>(target)) {
            ++dialogs;
            dialog->reject();
        } else {
            target->close();
        }
    }

    bool pending_ = false;
    std::mt19937_64 rng_;
    QString scratch_;
    QTimer timer_;
};

QStringList Listing(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    names.sort();
    return names;
}

struct KeyStroke {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text; // non-null: a character beyond ASCII, as an input method commits it
};

// Weighted by repetition: digits come most often, as in the number fields.
const KeyStroke Keys[] = {
    {Qt::Key_0, {}, nullptr},
    {Qt::Key_1, {}, nullptr},
    {Qt::Key_1, {}, nullptr},
    {Qt::Key_2, {}, nullptr},
    {Qt::Key_3, {}, nullptr},
    {Qt::Key_4, {}, nullptr},
    {Qt::Key_5, {}, nullptr},
    {Qt::Key_5, {}, nullptr},
    {Qt::Key_6, {}, nullptr},
    {Qt::Key_7, {}, nullptr},
    {Qt::Key_8, {}, nullptr},
    {Qt::Key_9, {}, nullptr},
    {Qt::Key_9, {}, nullptr},
    {Qt::Key_Backspace, {}, nullptr},
    {Qt::Key_Backspace, {}, nullptr},
    {Qt::Key_Delete, {}, nullptr},
    {Qt::Key_Delete, {}, nullptr},
    {Qt::Key_Tab, {}, nullptr},
    {Qt::Key_Tab, {}, nullptr},
    {Qt::Key_Backtab, Qt::ShiftModifier, nullptr},
    {Qt::Key_Return, {}, nullptr},
    {Qt::Key_Return, {}, nullptr},
    {Qt::Key_Enter, Qt::KeypadModifier, nullptr},
    {Qt::Key_Escape, {}, nullptr},
    {Qt::Key_Space, {}, nullptr},
    {Qt::Key_Up, {}, nullptr},
    {Qt::Key_Down, {}, nullptr},
    {Qt::Key_Down, {}, nullptr},
    {Qt::Key_Left, {}, nullptr},
    {Qt::Key_Right, {}, nullptr},
    {Qt::Key_Home, {}, nullptr},
    {Qt::Key_End, {}, nullptr},
    {Qt::Key_PageUp, {}, nullptr},
    {Qt::Key_PageDown, {}, nullptr},
    {Qt::Key_Minus, {}, nullptr},
    {Qt::Key_Plus, {}, nullptr},
    {Qt::Key_A, {}, nullptr},
    {Qt::Key_X, {}, nullptr},
    {Qt::Key_Period, {}, nullptr},
    {Qt::Key_A, Qt::ControlModifier, nullptr},
    {Qt::Key_Z, Qt::ControlModifier, nullptr},
    {Qt::Key_C, Qt::ControlModifier, nullptr},
    {Qt::Key_V, Qt::ControlModifier, nullptr},
    {Qt::Key_Tab, Qt::ControlModifier, nullptr},
    {Qt::Key_Down, Qt::ShiftModifier, nullptr},
    {Qt::Key_End, Qt::ControlModifier, nullptr},
    {Qt::Key_Space, Qt::ControlModifier, nullptr},
    {Qt::Key_unknown, {}, "\xEF\xBC\x95"},     // fullwidth 5
    {Qt::Key_unknown, {}, "\xE3\x82\xA2"},     // katakana a
    {Qt::Key_unknown, {}, "\xE2\x82\xAC"},     // euro sign, outside code page 932
    {Qt::Key_unknown, {}, "\xF0\x9F\x98\x80"}, // a character outside the BMP
};

// Page switches, menus and their shortcuts, help.
const KeyStroke Commands[] = {
    {Qt::Key_M, Qt::ControlModifier, nullptr},
    {Qt::Key_N, Qt::ControlModifier, nullptr},
    {Qt::Key_B, Qt::ControlModifier, nullptr},
    {Qt::Key_F, Qt::AltModifier, nullptr},
    {Qt::Key_D, Qt::AltModifier, nullptr},
    {Qt::Key_H, Qt::AltModifier, nullptr},
    {Qt::Key_F1, {}, nullptr},
    {Qt::Key_Tab, Qt::ControlModifier, nullptr},
    {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, nullptr},
};

class Monkey {
  public:
    Monkey(MainWindow& main, quint64 seed, Answerer& answerer)
        : main_(main), rng_(seed), answerer_(answerer), tabs_(main.pageTabs()->tabBar()),
          exitAction_(Control<QAction>(main, "exitAction")) {}

    // One user action; returns what it did, for the log.
    QString step() {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popupStep(popup);
        if (HelpWindow* help = helpWindow(); help && help->isVisible())
            if (QApplication::activeWindow() == help || below(4) == 0)
                return helpStep(*help);
        const int roll = below(100);
        if (roll < 32)
            return keyStep(pick(Keys));
        if (roll < 63)
            return clickStep(main_);
        if (roll < 65)
            return wheelStep();
        if (roll < 67)
            return dragStep();
        if (roll < 74)
            return doubleClickStep();
        if (roll < 80)
            return tabStep();
        if (roll < 87)
            return keyStep(pick(Commands));
        if (roll < 94)
            return speciesStep();
        if (roll < 97)
            return contextMenuStep();
        return observationStep();
    }

    // What a window manager does: a window is active whenever nothing modal or popped up is.
    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget()) {
            QWidget* active = QApplication::activeWindow();
            if (!active || !active->isVisible()) {
                main_.activateWindow();
                QApplication::setActiveWindow(&main_);
            }
        }
    }

    // Double-clicks on a selected result row, whose values were then checked.
    int resultRowsApplied = 0;

    // Faults seen in the reaction to a single event, since the last call.
    QStringList takeFaults() { return std::exchange(faults_, {}); }

    HelpWindow* helpWindow() const { return main_.findChild<HelpWindow*>("helpWindow"); }

  private:
    int below(int n) { return static_cast<int>(rng_() % static_cast<quint64>(n)); }
    template <typename T, std::size_t N> const T& pick(const T (&items)[N]) { return items[below(N)]; }

    QPoint somewhere(QWidget* w) { return {below(std::max(1, w->width())), below(std::max(1, w->height()))}; }

    // Hands one event to the window; context menus it opens are answered meanwhile.
    template <typename F> void deliver(F&& send) {
        answerer_.delivering = true;
        send();
        answerer_.delivering = false;
    }

    QString describe(QWidget* w) const {
        QString name = w->objectName();
        for (QWidget* p = w->parentWidget(); name.isEmpty() && p; p = p->parentWidget())
            if (!p->objectName().isEmpty())
                name =
                    p->objectName() + QStringLiteral("/") + QString::fromLatin1(w->metaObject()->className());
        return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
    }

    QString keyStep(const KeyStroke& stroke) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow() ? QApplication::activeWindow() : &main_;
        const QString text = stroke.text ? QString::fromUtf8(stroke.text) : QString();
        deliver([&] {
            if (stroke.text)
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, text, stroke.modifiers);
            else
                QTest::keyClick(target, static_cast<Qt::Key>(stroke.key), stroke.modifiers);
        });
        return QStringLiteral("key %1%2 to %3")
            .arg(QKeySequence(QKeyCombination(stroke.modifiers, static_cast<Qt::Key>(stroke.key))).toString(),
                 text, describe(target));
    }

    // A click anywhere on a visible control of the window: buttons, fields,
    // spinners, radio buttons, list rows and scroll bars, tabs, the menu bar.
    QString clickStep(QWidget& window) {
        QList<QWidget*> shown;
        for (QWidget* w : window.findChildren<QWidget*>())
            if (w->isVisible() && w->window() == &window && w->width() > 0 && w->height() > 0)
                shown << w;
        if (shown.isEmpty())
            return QStringLiteral("nothing to click");
        QWidget* target = shown[below(static_cast<int>(shown.size()))];
        const QPoint at = somewhere(target);
        // Now and then with Ctrl (which also takes a list's selection away) or Shift held.
        const int held = below(20);
        const Qt::KeyboardModifiers modifiers = held == 0   ? Qt::ControlModifier
                                                : held == 1 ? Qt::ShiftModifier
                                                            : Qt::NoModifier;
        deliver([&] { QTest::mouseClick(target, Qt::LeftButton, modifiers, at); });
        return QStringLiteral("click %1 at %2,%3%4")
            .arg(describe(target))
            .arg(at.x())
            .arg(at.y())
            .arg(modifiers == Qt::NoModifier ? QString() : QStringLiteral(" with modifier"));
    }

    QList<QWidget*> shownViewports() {
        QList<QWidget*> shown;
        for (QAbstractScrollArea* area : main_.findChildren<QAbstractScrollArea*>())
            if (area->isVisible() && area->window() == &main_)
                shown << area->viewport();
        return shown;
    }

    QString wheelStep() {
        const QList<QWidget*> shown = shownViewports();
        QWidget* target = shown[below(static_cast<int>(shown.size()))];
        const QPoint at = somewhere(target);
        const int notches = (below(2) == 0 ? -1 : 1) * (1 + below(3));
        const bool sideways = below(4) == 0;
        const QPoint angle = sideways ? QPoint(120 * notches, 0) : QPoint(0, 120 * notches);
        deliver([&] {
            QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &event);
        });
        return QStringLiteral("wheel %1 on %2").arg(notches).arg(describe(target));
    }

    // Pressing on a list and letting go elsewhere, in or beyond it.
    QString dragStep() {
        const QList<QWidget*> shown = shownViewports();
        QWidget* target = shown[below(static_cast<int>(shown.size()))];
        const QPoint from = somewhere(target);
        const QPoint to(below(target->width() + 40) - 20, below(target->height() + 40) - 20);
        deliver([&] {
            QTest::mousePress(target, Qt::LeftButton, {}, from);
            QTest::mouseMove(target, (from + to) / 2);
            QTest::mouseMove(target, to);
            QTest::mouseRelease(target, Qt::LeftButton, {}, to);
        });
        return QStringLiteral("drag on %1 from %2,%3 to %4,%5")
            .arg(describe(target))
            .arg(from.x())
            .arg(from.y())
            .arg(to.x())
            .arg(to.y());
    }

    QString doubleClickStep() {
        QAbstractItemView* lists[] = {
            main_.speciesList(),
            Control<QAbstractItemView>(main_, "checkResultList"),
            Control<QAbstractItemView>(main_, "programResultList"),
            Control<QAbstractItemView>(main_, "observationList"),
            Control<QAbstractItemView>(main_, "defeatList"),
        };
        QList<QAbstractItemView*> shown;
        for (QAbstractItemView* list : lists)
            if (list->isVisible())
                shown << list;
        QAbstractItemView* list = shown[below(static_cast<int>(shown.size()))];
        QWidget* viewport = list->viewport();
        // Mostly on a row that is in view, sometimes on the empty part of the list.
        QPoint at = somewhere(viewport);
        const int rows = list->model()->rowCount();
        if (rows > 0 && below(4) != 0) {
            const QModelIndex top = list->indexAt(QPoint(1, 1));
            const int first = top.isValid() ? top.row() : 0;
            const QRect rect =
                list->visualRect(list->model()->index(std::min(rows - 1, first + below(8)), 0));
            if (rect.isValid() && viewport->rect().contains(rect.center()))
                at = rect.center();
        }
        deliver([&] {
            QTest::mousePress(viewport, Qt::LeftButton, {}, at);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        });
        // A result row double-clicked hands its individual values to the calculation page.
        const QModelIndex row = list->indexAt(at);
        const bool resultList = list->objectName() == QLatin1String("checkResultList") ||
                                list->objectName() == QLatin1String("programResultList");
        if (resultList && row.isValid() && list->selectionModel()->isSelected(row)) {
            ++resultRowsApplied;
            const QString word = row.data().toString();
            const korvale::KotaiValues v =
                korvale::UnpackKotaiWord(korvale::ParseKotaiWord(word.toStdString()));
            const QString expected = QStringLiteral("%1 %2 %3 %4").arg(v.AT).arg(v.DF).arg(v.SP).arg(v.AG);
            const QString shown = QStringLiteral("%1 %2 %3 %4")
                                      .arg(Control<QLineEdit>(main_, "attackKotaiEdit")->text(),
                                           Control<QLineEdit>(main_, "defenseKotaiEdit")->text(),
                                           Control<QLineEdit>(main_, "specialKotaiEdit")->text(),
                                           Control<QLineEdit>(main_, "speedKotaiEdit")->text());
            if (shown != expected)
                faults_ << QStringLiteral("double-clicked %1 in %2, the individual values read %3")
                               .arg(word, list->objectName(), shown);
        }
        return QStringLiteral("double-click %1 at %2,%3").arg(list->objectName()).arg(at.x()).arg(at.y());
    }

    QString tabStep() {
        const int tab = below(tabs_->count());
        deliver([&] { QTest::mouseClick(tabs_, Qt::LeftButton, {}, tabs_->tabRect(tab).center()); });
        return QStringLiteral("page %1").arg(tab);
    }

    QString speciesStep() {
        QListWidget* list = main_.speciesList();
        if (list->count() == 0)
            return QStringLiteral("no species");
        const int row = below(list->count());
        deliver([&] { SelectSpecies(main_, row); });
        return QStringLiteral("species row %1").arg(row);
    }

    QString contextMenuStep() {
        QList<QWidget*> shown;
        for (QLineEdit* edit : main_.findChildren<QLineEdit*>())
            if (edit->isVisible())
                shown << edit;
        for (QAbstractScrollArea* list : main_.findChildren<QAbstractScrollArea*>())
            if (list->isVisible())
                shown << list->viewport();
        QWidget* target = shown[below(static_cast<int>(shown.size()))];
        const QPoint at = somewhere(target);
        deliver([&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
            QApplication::sendEvent(target, &event);
        });
        return QStringLiteral("context menu on %1").arg(describe(target));
    }

    // Inside an open menu: move, open submenus, choose, or close it. Ending
    // the program is the one choice the monkey never makes.
    QString popupStep(QWidget* popup) {
        static const int keys[] = {Qt::Key_Down, Qt::Key_Down,   Qt::Key_Up,     Qt::Key_Right,
                                   Qt::Key_Left, Qt::Key_Return, Qt::Key_Escape, Qt::Key_F1};
        int key = pick(keys);
        auto* menu = qobject_cast<QMenu*>(popup);
        if (key == Qt::Key_Return && menu && menu->activeAction() == exitAction_)
            key = Qt::Key_Escape;
        deliver([&] { QTest::keyClick(popup, static_cast<Qt::Key>(key)); });
        return QStringLiteral("menu key %1").arg(QKeySequence(key).toString());
    }

    // The help window beside the main one: look around in it, or close it.
    QString helpStep(HelpWindow& help) {
        if (below(3) == 0) {
            deliver([&] { help.close(); });
            main_.activateWindow();
            QApplication::setActiveWindow(&main_);
            return QStringLiteral("close help");
        }
        if (below(2) == 0)
            return clickStep(help);
        return keyStep(pick(Keys));
    }

    // Types an observation that some individual values really give, on the
    // check or the program page, as a user copying numbers off a caught one;
    // random typing alone seldom finds anything to list.
    QString observationStep() {
        const korvale::SpeciesRecord* species = main_.catalogue().selectedSpecies();
        if (!species)
            return speciesStep();
        const bool program = below(2) == 0;
        const int page = program ? 2 : 1;
        if (main_.pageTabs()->currentIndex() != page)
            deliver([&] { QTest::mouseClick(tabs_, Qt::LeftButton, {}, tabs_->tabRect(page).center()); });

        const auto word = static_cast<korvale::KotaiWord>(rng_());
        const korvale::KotaiValues v = korvale::UnpackKotaiWord(word);
        const auto level = static_cast<std::uint16_t>(1 + below(100));
        std::uint16_t doses[5] = {};
        if (program)
            for (std::uint16_t& d : doses)
                d = static_cast<std::uint16_t>(below(3) == 0 ? below(11) : 0);
        auto kiso = [&](int i) { return korvale::KisoLevel(korvale::DopingKisoPoints(doses[i])); };
        const std::uint16_t params[6] = {
            korvale::CalcHPParameter(species->HP, korvale::CalcHPKotai(v.AT, v.DF, v.AG, v.SP), kiso(0),
                                     level),
            korvale::CalcStatParameter(species->AT, v.AT, kiso(1), level),
            korvale::CalcStatParameter(species->DF, v.DF, kiso(2), level),
            korvale::CalcStatParameter(species->SA, v.SP, kiso(3), level),
            korvale::CalcStatParameter(species->SD, v.SP, kiso(3), level),
            korvale::CalcStatParameter(species->AG, v.AG, kiso(4), level),
        };
        const char* levelField = program ? "observationLevelEdit" : "checkLevelEdit";
        const char* paramFields[2][6] = {
            {"checkHpEdit", "checkAttackEdit", "checkDefenseEdit", "checkSpecialAttackEdit",
             "checkSpecialDefenseEdit", "checkSpeedEdit"},
            {"observationHpEdit", "observationAttackEdit", "observationDefenseEdit",
             "observationSpecialAttackEdit", "observationSpecialDefenseEdit", "observationSpeedEdit"}};
        const char* dopingFields[] = {"hpDopingEdit", "attackDopingEdit", "defenseDopingEdit",
                                      "specialDopingEdit", "speedDopingEdit"};
        deliver([&] {
            TypeInto(Control<QLineEdit>(main_, levelField), QString::number(level));
            for (int i = 0; i < 6; ++i)
                TypeInto(Control<QLineEdit>(main_, paramFields[program][i]), QString::number(params[i]));
            if (program)
                for (int i = 0; i < 5; ++i)
                    TypeInto(Control<QLineEdit>(main_, dopingFields[i]), QString::number(doses[i]));
        });
        QCoreApplication::processEvents();
        if (below(2) == 0) {
            const char* button = program
                                     ? (below(2) == 0 ? "addObservationButton" : "startProgramCheckButton")
                                     : "startCheckButton";
            deliver([&] { QTest::mouseClick(Control<QPushButton>(main_, button), Qt::LeftButton); });
        }
        return QStringLiteral("observation of %1 at level %2 on page %3")
            .arg(QString::number(word, 16))
            .arg(level)
            .arg(page);
    }

    MainWindow& main_;
    std::mt19937_64 rng_;
    Answerer& answerer_;
    QTabBar* tabs_;
    QAction* exitAction_;
    QStringList faults_;
};

// The promises the window keeps whatever the user did; empty when all hold.
QStringList BrokenInvariants(MainWindow& main) {
    QStringList broken;
    const korvale::SpeciesTable& table = main.catalogue().table();
    QListWidget* species = main.speciesList();
    if (species->count() != table.SpeciesCount())
        broken << QStringLiteral("species list has %1 rows for %2 species")
                      .arg(species->count())
                      .arg(table.SpeciesCount());
    for (int i = 0; i < std::min(species->count(), table.SpeciesCount()); ++i) {
        const QString expected = FromShiftJis(table.records[static_cast<std::size_t>(i)].name());
        if (species->item(i)->text() != expected)
            broken << QStringLiteral("species row %1 shows \"%2\", the table holds \"%3\"")
                          .arg(i)
                          .arg(species->item(i)->text(), expected);
    }
    if (const korvale::SpeciesRecord* selected = main.catalogue().selectedSpecies()) {
        const QString title =
            QString::fromStdString(korvale::GraphCaption(FromShiftJis(selected->name()).toStdString()));
        if (main.graph()->title() != title)
            broken << QStringLiteral("graph is titled \"%1\" with \"%2\" selected")
                          .arg(main.graph()->title(), FromShiftJis(selected->name()));
    }

    auto enabledAsListed = [&](const char* button, const char* list) {
        const bool enabled = Control<QPushButton>(main, button)->isEnabled();
        const int rows = Control<QAbstractItemView>(main, list)->model()->rowCount();
        if (enabled != (rows > 0))
            broken << QStringLiteral("%1 %2 with %3 rows in %4")
                          .arg(QString::fromLatin1(button), enabled ? "enabled" : "disabled")
                          .arg(rows)
                          .arg(QString::fromLatin1(list));
    };
    enabledAsListed("startProgramCheckButton", "observationList");
    enabledAsListed("sumDefeatsButton", "defeatList");
    if (!Control<QPushButton>(main, "startCheckButton")->isEnabled())
        broken << QStringLiteral("startCheckButton disabled with no check running");

    const bool onCalcPage = main.pageTabs()->currentIndex() == 0;
    for (const char* name : {"exportAction", "valueMenuAction", "kotaiHighestAction", "kotaiLowestAction",
                             "kisoHighestAction", "kisoLowestAction", "kisoFullDopingAction",
                             "allHighestAction", "allLowestAction", "kotaiOnlyHighestAction"})
        if (Control<QAction>(main, name)->isEnabled() != onCalcPage)
            broken << QStringLiteral("%1 %2 on page %3")
                          .arg(QString::fromLatin1(name),
                               onCalcPage ? QStringLiteral("disabled") : QStringLiteral("enabled"))
                          .arg(main.pageTabs()->currentIndex());
    if (main.sortButtons()->checkedId() != static_cast<int>(main.catalogue().sortOrder()))
        broken << QStringLiteral("sort order %1 checked, list sorted by %2")
                      .arg(main.sortButtons()->checkedId())
                      .arg(static_cast<int>(main.catalogue().sortOrder()));
    if (QApplication::overrideCursor())
        broken << QStringLiteral("busy cursor left up");
    // Every box waits for its answer inside the event that opened it, so none outlives it.
    if (QWidget* modal = QApplication::activeModalWidget())
        broken << QStringLiteral("%1 left open").arg(QString::fromLatin1(modal->metaObject()->className()));
    if (!main.isEnabled())
        broken << QStringLiteral("main window disabled");
    return broken;
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
    QTemporaryDir scratch_;
    QString startFolder_;

  private slots:
    void initTestCase() {
        previousHandler = qInstallMessageHandler(QuietHandler);
        // Everything the run may write lands in a scratch copy of the data folder.
        QVERIFY(scratch_.isValid());
        startFolder_ = QDir::currentPath();
        const QString data =
            qEnvironmentVariable("KORVALE_MONKEY_DATA", QStringLiteral(KORVALE_FIXTURES "/korvale.dat"));
        QVERIFY(QFile::copy(data, scratch_.filePath("korvale.dat")));
        QVERIFY(QFile::copy(QStringLiteral(KORVALE_FIXTURES "/../../data/korvale.hlp"),
                            scratch_.filePath("korvale.hlp")));
        QVERIFY(QDir::setCurrent(scratch_.path()));
    }

    void cleanupTestCase() {
        QDir::setCurrent(startFolder_);
        qInstallMessageHandler(previousHandler);
    }

    // Found by the monkey: pressing on one species and letting go on another
    // selects the second, and everything must show the species left selected.
    void draggingAcrossTheSpeciesListShowsTheSpeciesLeftSelected() {
        auto main = MakeMainWindow();
        QListWidget* list = main->speciesList();
        const char* shown[] = {"hpParameterLabel", "attackParameterLabel", "speedParameterLabel",
                               "hpDefeatCountLabel", "speedDopedDefeatCountLabel"};
        auto showing = [&] {
            QStringList texts{main->graph()->title()};
            for (const char* name : shown)
                texts << Control<QLabel>(*main, name)->text();
            return texts;
        };
        SelectSpecies(*main, 3);
        const QStringList fourth = showing();
        QCOMPARE(fourth.first(),
                 QString::fromStdString(korvale::GraphCaption(list->item(3)->text().toStdString())));

        SelectSpecies(*main, 0);
        QVERIFY(showing() != fourth);
        const QPoint from = list->visualItemRect(list->item(1)).center();
        const QPoint to = list->visualItemRect(list->item(3)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(list->viewport(), to);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(main->catalogue().selectedRow(), 3);
        QCOMPARE(showing(), fourth);
    }

    void randomInputKeepsTheWindowWhole() {
        const quint64 seed = EnvNumber("KORVALE_MONKEY_SEED", DefaultSeed);
        const int events = static_cast<int>(EnvNumber("KORVALE_MONKEY_EVENTS", DefaultEventCount));
        std::printf("monkey: seed %llu (KORVALE_MONKEY_SEED), %d events\n",
                    static_cast<unsigned long long>(seed), events);
        std::fflush(stdout);
        const QStringList startListing = Listing(startFolder_);

        auto main = MakeMainWindow();
        QVERIFY(main->loaded());
        Answerer answerer(seed, scratch_.path());
        Monkey monkey(*main, seed, answerer);
        Watchdog watchdog(seed);
        std::deque<QString> recent;
        std::map<QString, int> kinds;
        int mostResults = 0;
        QAbstractItemView* results[] = {main->findChild<QAbstractItemView*>("checkResultList"),
                                        main->findChild<QAbstractItemView*>("programResultList")};
        const auto started = std::chrono::steady_clock::now();

        auto report = [&](int index, const QStringList& broken) {
            QString text = QStringLiteral("seed %1, after event %2: %3\nlast events:\n")
                               .arg(seed)
                               .arg(index)
                               .arg(broken.join(QStringLiteral("; ")));
            for (const QString& line : recent)
                text += QStringLiteral("  ") + line + QLatin1Char('\n');
            return text.toLocal8Bit();
        };

        for (int i = 0; i < events; ++i) {
            watchdog.beat(i, recent.empty() ? QString() : recent.back());
            const QString what = monkey.step();
            recent.push_back(QStringLiteral("%1: %2").arg(i).arg(what));
            ++kinds[what.section(QLatin1Char(' '), 0, 0)];
            if (recent.size() > 30)
                recent.pop_front();
            watchdog.beat(i, what + QStringLiteral(" (settling)"));
            monkey.settle();
            for (QAbstractItemView* list : results)
                mostResults = std::max(mostResults, list->model()->rowCount());
            if ((i + 1) % CheckEvery == 0 || i + 1 == events) {
                const QStringList broken = BrokenInvariants(*main) + monkey.takeFaults();
                QVERIFY2(broken.isEmpty(), report(i, broken).constData());
            }
        }

        // Leave nothing open, then look once more.
        for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        if (HelpWindow* help = monkey.helpWindow())
            help->close();
        monkey.settle();
        const QStringList broken = BrokenInvariants(*main);
        QVERIFY2(broken.isEmpty(), report(events, broken).constData());

        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("monkey: %d events in %.1f s; %d save dialogs answered with a file, %d cancelled, "
                    "%d other dialogs, %d menus answered mid-event\n",
                    events, seconds, answerer.saved, answerer.cancelled, answerer.dialogs, answerer.popups);
        std::printf("monkey: at most %d rows in a result list, %d result rows double-clicked\n", mostResults,
                    monkey.resultRowsApplied);
        for (const auto& [kind, count] : kinds)
            std::printf("monkey: %5d x %s\n", count, qPrintable(kind));
        for (const auto& [text, count] : answerer.boxes)
            std::printf("monkey: %5d x box \"%s\"\n", count, qPrintable(QString(text).replace('\n', ' ')));
        std::fflush(stdout);

        QVERIFY2(answerer.wrongFiles.isEmpty(), qPrintable(answerer.wrongFiles.join(QLatin1Char('\n'))));
        // The run wrote nowhere but the scratch folder.
        QCOMPARE(Listing(startFolder_), startListing);
    }
};

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
