// The player's creatures at a heavy player's size, 1000 creatures of 20
// observations each, on a shown window (offscreen platform): the roster
// window shown (goal 100 ms), one change of the open creature worked out and
// stored (goal 10 ms), and the store read into the roster as a start does.

#include "app/main_window.h"
#include "core/pages/observation_fields.h"
#include "core/roster/creature_record.h"
#include "core/roster/roster.h"
#include "core/rules/stat_rules.h"
#include "core/store/creature_store.h"
#include "ui/fonts.h"
#include "ui/roster/kept_creatures.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr int Creatures = 1000;
constexpr int RowsPerCreature = 20;

// 012 データ of the shipped data, read at every level from 12 up, with the
// parameters of the word B5C6 and no doping: rows a player would keep.
std::vector<std::string> ObservedRows(const korvale::SpeciesRecord& species) {
    std::vector<std::string> rows;
    for (int i = 0; i < RowsPerCreature; ++i) {
        const std::uint16_t level = static_cast<std::uint16_t>(12 + i);
        const korvale::KotaiValues v = korvale::UnpackKotaiWord(0xB5C6);
        const std::uint16_t hp = korvale::CalcHPKotai(v.AT, v.DF, v.AG, v.SP);
        korvale::Observation e;
        e.level = level;
        e.observed = {korvale::CalcHPParameter(species.HP, hp, 0, level),
                      korvale::CalcStatParameter(species.AT, v.AT, 0, level),
                      korvale::CalcStatParameter(species.DF, v.DF, 0, level),
                      korvale::CalcStatParameter(species.SA, v.SP, 0, level),
                      korvale::CalcStatParameter(species.SD, v.SP, 0, level),
                      korvale::CalcStatParameter(species.AG, v.AG, 0, level)};
        rows.push_back(korvale::FormatObservationRow(e));
    }
    return rows;
}

struct Setup {
    QTemporaryDir dir;
    QString store;
    std::unique_ptr<MainWindow> window;
};

Setup& Fixture() {
    static Setup setup = [] {
        Setup s;
        QFile::copy(QStringLiteral(KORVALE_SOURCE_ROOT "/data/korvale.dat"), s.dir.filePath("korvale.dat"));
        QDir::setCurrent(s.dir.path());
        s.store = s.dir.filePath("data/korvale/korvale.db");
        // The creatures, made and kept by the core as the window keeps them.
        const korvale::SpeciesFileResult loaded = korvale::LoadSpeciesFile("korvale.dat");
        const korvale::SpeciesRecord* data =
            korvale::SpeciesNamed(loaded.table, "012 \x83\x66\x81\x5B\x83\x5E");
        if (!data)
            std::abort();
        std::vector<korvale::StoredRecord> records;
        for (int i = 0; i < Creatures; ++i) {
            korvale::Creature c;
            c.id = "creature-" + std::to_string(i);
            c.species = std::string(data->name());
            c.name = "データ " + std::to_string(i + 1);
            c.observations = ObservedRows(*data);
            c.created = c.changed = 1797400000000 + i;
            c.outlook.checked = true;
            c.outlook.candidates = 1;
            c.outlook.word = 0xB5C6;
            records.push_back({c.id, korvale::CreatureRecordText(c)});
        }
        auto store = korvale::CreatureStore::Open(s.store.toStdString(), QDateTime::currentMSecsSinceEpoch());
        if (!store->putAll(records) || !store->setOpenCreature(records.front().id))
            std::abort();
        s.window = std::make_unique<MainWindow>(s.store);
        s.window->show();
        while (!s.window->pageControlsBuilt())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return s;
    }();
    return setup;
}

// From the command to the roster window painted with its 1000 rows; the
// first time (the window made) beside the mean.
void BM_RosterShown(benchmark::State& state) {
    MainWindow& main = *Fixture().window;
    double first = -1;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        main.showRoster();
        QWidget* roster = main.findChild<QWidget*>("rosterWindow");
        roster->repaint();
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (first < 0)
            first = seconds;
        state.PauseTiming();
        if (roster->findChild<QAbstractItemView*>("rosterTable")->model()->rowCount() != Creatures)
            state.SkipWithError("not every creature listed");
        roster->close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = first * 1000;
}
BENCHMARK(BM_RosterShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// One observation added to the open creature (20 rows): its candidates and
// next level worked out again, the record written and committed.
void BM_ChangeStored(benchmark::State& state) {
    korvale::Roster& roster = Fixture().window->kept().roster();
    const std::string row = roster.openCreature()->observations.back();
    for (auto _ : state) {
        roster.addObservation(row, {});
        state.PauseTiming();
        roster.observations().select(roster.observations().count() - 1);
        roster.deleteSelectedObservation();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChangeStored)->Unit(benchmark::kMillisecond)->Iterations(50);

// The store read into the roster, as a start does after its first paint.
void BM_RosterLoaded(benchmark::State& state) {
    KeptCreatures& kept = Fixture().window->kept();
    auto store = korvale::CreatureStore::Open(Fixture().store.toStdString(), 0);
    for (auto _ : state) {
        const std::vector<korvale::StoredRecord> records = store->records();
        kept.roster().loadStored(records, store->openCreature(), false);
    }
}
BENCHMARK(BM_RosterLoaded)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Fixture().window.reset();
    return 0;
}
