// The desktop's store of kept creatures at a heavy player's size: 1000
// creatures of 20 observation rows each (records of about 1.5 KB). Goal: one
// put within 10 ms; the start-up's read of every record well under a second.
//
//   BM_Put: one creature changed (its record put over the old one), each put
//     its own transaction, committed to disk.
//   BM_OpenAndReadAll: a start: the store opened (its file checked) and
//     every record read.
//   BM_ReadAll: every record read from a store already open.
//   BM_ChangedElsewhere: the question a window asks twice a second.
//
// The store lives in a folder made in the current directory, not in /tmp,
// which may be memory: the player's store is on a disk.

#include "core/store/creature_store.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using korvale::CreatureStore;
using korvale::StoredRecord;

constexpr int Creatures = 1000;
constexpr int RowsPerCreature = 20;

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A record shaped like the roster's: a header, the creature's fields, its
// observation rows (as the program check list writes them: level, six
// parameters, five doping counts) and defeats.
std::string RecordText(int creature, int version) {
    char line[160];
    std::string text = "KORVALE-CREATURE\t1\n";
    std::snprintf(line, sizeof line, "id\tc%06d-7f3a9e21b4\nspecies\t%03d \x83\x66\x81\x5b\x83\x5e\n",
                  creature, creature % 386);
    text += line;
    text += "name\tタマ" + std::to_string(creature) +
            "\nmemo\t森の入口で捕まえた。すばやさ重視で育てる。とくこうも伸ばしたい\n";
    for (int row = 0; row < RowsPerCreature; ++row) {
        const int level = 5 + row * 4 + version % 3;
        std::snprintf(line, sizeof line, "observation\t%3d %3d %3d %3d %3d %3d %3d %2d %2d %2d %2d %2d\n",
                      level, 20 + level * 3, 10 + level * 2, 12 + level * 2, 9 + level * 2, 11 + level * 2,
                      15 + level * 2, row % 4, row % 3, 0, row % 2, 1);
        text += line;
    }
    text += "defeat\t045 \x83\x7b\x83\x62\x83\x7b\ndefeat\t112 \x83\x4c\x83\x62\x83\x4c\n";
    std::snprintf(line, sizeof line, "created\t1797400000000\nchanged\t%lld\n",
                  static_cast<long long>(1797500000000 + version));
    return text + line;
}

// A folder holding a store of every creature, removed at the end.
class BenchStore {
  public:
    BenchStore() {
        char pattern[] = "korvale-store-bench-XXXXXX";
        if (!::mkdtemp(pattern))
            std::abort();
        folder_ = std::filesystem::absolute(pattern);
        path_ = (folder_ / "creatures.db").string();
        auto store = CreatureStore::Open(path_, NowMs());
        std::vector<StoredRecord> records;
        for (int i = 0; i < Creatures; ++i)
            records.push_back({"c" + std::to_string(100000 + i), RecordText(i, 0)});
        if (!store->putAll(records))
            std::abort();
    }
    ~BenchStore() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    const std::string& path() const { return path_; }

  private:
    std::filesystem::path folder_;
    std::string path_;
};

void BM_Put(benchmark::State& state) {
    const BenchStore bench;
    auto store = CreatureStore::Open(bench.path(), NowMs());
    int n = 0;
    for (auto _ : state) {
        ++n;
        const int creature = (n * 389) % Creatures;
        if (!store->put({"c" + std::to_string(100000 + creature), RecordText(creature, n)}))
            state.SkipWithError(store->error().c_str());
    }
    state.counters["record_bytes"] = static_cast<double>(RecordText(0, 0).size());
}
BENCHMARK(BM_Put)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenAndReadAll(benchmark::State& state) {
    const BenchStore bench;
    for (auto _ : state) {
        auto store = CreatureStore::Open(bench.path(), NowMs());
        const std::vector<StoredRecord> records = store->records();
        if (records.size() != Creatures)
            state.SkipWithError("records missing");
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_OpenAndReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadAll(benchmark::State& state) {
    const BenchStore bench;
    auto store = CreatureStore::Open(bench.path(), NowMs());
    for (auto _ : state) {
        const std::vector<StoredRecord> records = store->records();
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChangedElsewhere(benchmark::State& state) {
    const BenchStore bench;
    auto store = CreatureStore::Open(bench.path(), NowMs());
    for (auto _ : state)
        benchmark::DoNotOptimize(store->changedElsewhere());
}
BENCHMARK(BM_ChangedElsewhere)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
