// 候補の内訳 after a check: the readings at a level chosen in the window,
// from the change of the level box to the table repainted, on a shown window
// (offscreen platform), for the candidate sets with the most readings: a
// creature just caught at a low level, and every word at Lv 1.

#include "app/main_window.h"
#include "ui/fonts.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace {

// Built on first use, closed by main() while the application still exists.
std::unique_ptr<MainWindow> window;

MainWindow& Window() {
    if (!window) {
        window = std::make_unique<MainWindow>();
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }
    return *window;
}

template <typename T> T* Control(QWidget& root, const char* name) {
    return root.findChild<T*>(QString::fromLatin1(name));
}

// Checks `levelAndParameters` on the parameter check page for the species
// numbered `number` and opens 候補の内訳 on the result.
QWidget* CandidatesOf(int number, std::initializer_list<int> levelAndParameters) {
    MainWindow& main = Window();
    QListWidget* species = main.speciesList();
    const QString prefix = QString::number(number).rightJustified(3, QLatin1Char('0')) + QLatin1Char(' ');
    for (int row = 0; row < species->count(); ++row)
        if (species->item(row)->text().startsWith(prefix))
            species->setCurrentRow(row);
    main.pageTabs()->setCurrentIndex(1);
    const char* fields[] = {"checkLevelEdit",         "checkHpEdit",
                            "checkAttackEdit",        "checkDefenseEdit",
                            "checkSpecialAttackEdit", "checkSpecialDefenseEdit",
                            "checkSpeedEdit"};
    int i = 0;
    for (int value : levelAndParameters)
        Control<QLineEdit>(main, fields[i++])->setText(QString::number(value));
    Control<QPushButton>(main, "startCheckButton")->click();
    auto* list = Control<QAbstractItemView>(main, "checkResultList");
    for (QAction* action : list->actions())
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_I))
            action->trigger();
    QApplication::processEvents();
    return main.findChild<QWidget*>("candidatesWindow");
}

// Every level from the next to 100 in turn, each from the level box's change
// to the readings table repainted; the slowest level is reported beside the mean.
void ChooseEveryLevel(benchmark::State& state, QWidget* candidates) {
    if (!candidates) {
        state.SkipWithError("no candidates window");
        return;
    }
    auto* spin = Control<QSpinBox>(*candidates, "readingsLevelSpin");
    auto* table = Control<QAbstractItemView>(*candidates, "readingsTable");
    int level = spin->minimum();
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        spin->setValue(level);
        table->viewport()->repaint();
        QApplication::processEvents();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, seconds);
        level = level == 100 ? spin->minimum() : level + 1;
    }
    state.counters["slowest_ms"] = slowest * 1000;
}

// 012 データ caught at Lv 5: 1725 candidates, hundreds of readings at most levels.
void BM_ReadingsCaughtAtLv5(benchmark::State& state) {
    static QWidget* candidates = CandidatesOf(12, {5, 21, 9, 10, 13, 12, 13});
    ChooseEveryLevel(state, candidates);
}
BENCHMARK(BM_ReadingsCaughtAtLv5)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(95 * 2);

// 008 ロスタリョ at Lv 1: every word is a candidate.
void BM_ReadingsEveryWordAtLv1(benchmark::State& state) {
    static QWidget* candidates = CandidatesOf(8, {1, 12, 6, 6, 5, 5, 5});
    ChooseEveryLevel(state, candidates);
}
BENCHMARK(BM_ReadingsEveryWordAtLv1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(99 * 2);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window reads the shipped species from the current folder.
    QTemporaryDir dir;
    if (!QFile::copy(QStringLiteral(KORVALE_SOURCE_ROOT "/data/korvale.dat"), dir.filePath("korvale.dat")))
        return 1;
    QDir::setCurrent(dir.path());
    InstallFontSubstitutes();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window.reset();
    return 0;
}
