// The individual-value searches: the logic against a loop that only writes
// the 65536 words into a vector, and the two check pages from click to last
// repaint on a shown window (offscreen platform).

#include "app/main_window.h"
#include "core/search/individual_search.h"
#include "tests/core/test_species.h"
#include "ui/fonts.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <memory>

using namespace korvale;

namespace {

// Works forward from a known word to the six parameters a creature would show, so a search can be
// given input whose answer is known. HP has no value of its own in the word: it is derived from
// the other four. SP serves both SA and SD, and AG comes last in the result.
ObservedParameters ParametersOf(const SpeciesRecord& s, KotaiWord w, std::uint16_t level, KisoLevels k = {}) {
    const KotaiValues v = UnpackKotaiWord(w);
    const std::uint16_t hp = CalcHPKotai(v.AT, v.DF, v.AG, v.SP);
    return {CalcHPParameter(s.HP, hp, k.HP, level),     CalcStatParameter(s.AT, v.AT, k.AT, level),
            CalcStatParameter(s.DF, v.DF, k.DF, level), CalcStatParameter(s.SA, v.SP, k.SP, level),
            CalcStatParameter(s.SD, v.SP, k.SP, level), CalcStatParameter(s.AG, v.AG, k.AG, level)};
}

// Gives each callback a side effect. The benchmarks pass the total to DoNotOptimize, so the
// reporting calls stay part of what is measured.
struct CountingProgress : SearchProgress {
    long events = 0;
    void SetMaximum(int) override { ++events; }
    void WordFound(KotaiWord) override { ++events; }
    void ProgressAt(int) override { ++events; }
};

// The yardstick: only writing the 65536 words into a vector.
void BM_WriteWordsIntoVector(benchmark::State& state) {
    std::vector<KotaiWord> words;
    // Reserved outside the loop, and clear() keeps the capacity, so no iteration pays for an
    // allocation.
    words.reserve(0x10000);
    for (auto _ : state) {
        words.clear();
        // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop
        // would never end.
        for (int w = 0; w <= 0xFFFF; ++w)
            words.push_back(static_cast<KotaiWord>(w));
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WriteWordsIntoVector);

// A caught creature at level 50: a handful of words fit.
void BM_ParameterCheckAllWords(benchmark::State& state) {
    // Worked out before the loop, so only the search is timed.
    const ObservedParameters observed = ParametersOf(Distinct, 0xC579, 50);
    for (auto _ : state) {
        CountingProgress progress;
        auto found = ParameterCheck(Distinct, 50, observed, false, progress);
        benchmark::DoNotOptimize(found.data());
        benchmark::DoNotOptimize(progress.events);
    }
}
BENCHMARK(BM_ParameterCheckAllWords);

// The worst case: level 1 with small base stats, where all 65536 words fit
// and each is reported through a virtual call, against the typical case
// above, where nearly every high byte is skipped.
void BM_ParameterCheckEveryWordMatches(benchmark::State& state) {
    for (auto _ : state) {
        CountingProgress progress;
        auto found = ParameterCheck(AllTwenty, 1, {11, 5, 5, 5, 5, 5}, false, progress);
        benchmark::DoNotOptimize(found.data());
        benchmark::DoNotOptimize(progress.events);
        if (found.size() != 0x10000)
            state.SkipWithError("not every word matched: no longer the worst case");
    }
}
BENCHMARK(BM_ParameterCheckEveryWordMatches);

std::vector<Observation> TenObservations(const SpeciesRecord& s, KotaiWord w) {
    std::vector<Observation> entries;
    const std::uint16_t levels[] = {5, 9, 14, 20, 27, 35, 44, 60, 80, 100};
    for (int i = 0; i < 10; ++i) {
        const DopingCounts d{static_cast<std::uint16_t>(i % 11), 0, static_cast<std::uint16_t>(i), 3, 0};
        const KisoLevels k{KisoLevel(DopingKisoPoints(d.HP)), KisoLevel(DopingKisoPoints(d.AT)),
                           KisoLevel(DopingKisoPoints(d.DF)), KisoLevel(DopingKisoPoints(d.SP)),
                           KisoLevel(DopingKisoPoints(d.AG))};
        entries.push_back({levels[i], ParametersOf(s, w, levels[i], k), d, {}});
    }
    return entries;
}

void BM_ProgramCheckTenObservations(benchmark::State& state) {
    const auto entries = TenObservations(Distinct, 0x5A3C);
    for (auto _ : state) {
        CountingProgress progress;
        auto found = ProgramCheck(Distinct, entries, progress);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_ProgramCheckTenObservations);

// ---- the pages, on a shown main window ----

// Built on first use, closed by main() while the application still exists.
std::unique_ptr<MainWindow> window;

// The first call must come after main() has entered the data folder and installed the fonts. The
// page benchmarks call this ahead of their timed loops, so building the window is not measured,
// and a run filtered to the core searches never builds it.
MainWindow& Window() {
    if (!window) {
        window = std::make_unique<MainWindow>();
        window->show();
        window->activateWindow();
        QApplication::processEvents();
    }
    return *window;
}

// The name must be the object name of an existing child of type T, since callers use the result
// without testing for null.
template <typename T> T* Control(const char* name) {
    return Window().findChild<T*>(QString::fromLatin1(name));
}

// Events are processed here so that work queued by the selection is finished before a caller goes
// on.
void SelectRow(int row) {
    Window().speciesList()->setCurrentRow(row);
    QApplication::processEvents();
}

void SetFields(std::initializer_list<std::pair<const char*, int>> fields) {
    for (const auto& [name, value] : fields)
        Control<QLineEdit>(name)->setText(QString::number(value));
}

// Sets up the check page, then times only the click and the events after it. The window is shared
// between benchmarks and repetitions, so every input is set again here rather than assumed from an
// earlier run.
void RunCheckPage(benchmark::State& state, int speciesRow, int level, const ObservedParameters& o,
                  int expectedRows) {
    Window().pageTabs()->setCurrentIndex(1);
    SelectRow(speciesRow);
    SetFields({{"checkLevelEdit", level},
               {"checkHpEdit", o.HP},
               {"checkAttackEdit", o.AT},
               {"checkDefenseEdit", o.DF},
               {"checkSpecialAttackEdit", o.SA},
               {"checkSpecialDefenseEdit", o.SD},
               {"checkSpeedEdit", o.AG}});
    Control<QCheckBox>("shinyCheckBox")->setChecked(false);
    auto* button = Control<QPushButton>("startCheckButton");
    auto* list = Control<QAbstractItemView>("checkResultList");
    // Drains what the edits above left queued; otherwise the first timed click would pay for it.
    QApplication::processEvents();
    for (auto _ : state) {
        // Timed to the last repaint: the click's work and what it leaves queued.
        button->click();
        QApplication::processEvents();
        state.PauseTiming();
        // Checked with the clock stopped. A wrong count means the search ran on other input than
        // intended, so its time would be meaningless.
        if (list->model()->rowCount() != expectedRows)
            state.SkipWithError("unexpected row count");
        state.ResumeTiming();
    }
}

void BM_CheckPageEveryWordMatches(benchmark::State& state) {
    // Row 3 of the data below has every base stat 20.
    RunCheckPage(state, 3, 1, {11, 5, 5, 5, 5, 5}, 65536);
}
BENCHMARK(BM_CheckPageEveryWordMatches)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void BM_CheckPageOneRow(benchmark::State& state) {
    // The page takes its species from row 0 of the data file while the parameters come from the
    // Distinct constant, so both must hold the same base stats for one row to be found.
    RunCheckPage(state, 0, 100, ParametersOf(Distinct, 0xC579, 100), 1);
}
BENCHMARK(BM_CheckPageOneRow)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

void BM_ProgramPageTenObservations(benchmark::State& state) {
    Window().pageTabs()->setCurrentIndex(2);
    SelectRow(0);
    Control<QPushButton>("clearObservationsButton")->click();
    for (const Observation& e : TenObservations(Distinct, 0x5A3C)) {
        SetFields({{"observationLevelEdit", e.level},
                   {"observationHpEdit", e.observed.HP},
                   {"observationAttackEdit", e.observed.AT},
                   {"observationDefenseEdit", e.observed.DF},
                   {"observationSpecialAttackEdit", e.observed.SA},
                   {"observationSpecialDefenseEdit", e.observed.SD},
                   {"observationSpeedEdit", e.observed.AG},
                   {"hpDopingEdit", e.doping.HP},
                   {"attackDopingEdit", e.doping.AT},
                   {"defenseDopingEdit", e.doping.DF},
                   {"specialDopingEdit", e.doping.SP},
                   {"speedDopingEdit", e.doping.AG}});
        Control<QPushButton>("addObservationButton")->click();
    }
    auto* button = Control<QPushButton>("startProgramCheckButton");
    auto* list = Control<QAbstractItemView>("programResultList");
    QApplication::processEvents();
    for (auto _ : state) {
        button->click();
        QApplication::processEvents();
        state.PauseTiming();
        if (list->model()->rowCount() != 1)
            state.SkipWithError("unexpected row count");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramPageTenObservations)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

} // namespace

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, which is when the platform is chosen. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window reads its species from the current folder.
    QTemporaryDir dir;
    QFile data(dir.filePath("korvale.dat"));
    if (!data.open(QIODevice::WriteOnly))
        return 1;
    // The benchmarks select by row, so the order of these lines matters: row 0 is Distinct and row
    // 3 is Small. The number before the name is the sum of the six before it, as in
    // 50+60+70+80+90+100 = 450.
    data.write("1 5 50 60 70 80 90 100 450 Distinct\n"
               "2 3 120 45 65 30 110 85 455 Sample\n"
               "3 1 34 45 40 50 100 50 319 Oneeye\n"
               "4 4 20 20 20 20 20 20 120 Small\n"
               "5 2 255 10 10 5 10 10 300 Large\n");
    // Closing flushes the buffered text, so the window finds the whole file when it is built.
    data.close();
    QDir::setCurrent(dir.path());
    InstallFontSubstitutes();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Left to static destruction, the window would outlive app, which is destroyed when main()
    // returns.
    window.reset();
    return 0;
}
