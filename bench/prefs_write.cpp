// The cost of one durable preference write (a synced commit) on a file store in /tmp, and of a
// read for comparison.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/data_dir.hpp"
#include "engine/prefs/sqlite_preferences.hpp"
#include "platform/log.hpp"

namespace {

namespace fs = std::filesystem;

// A private folder per run so parallel runs and leftovers never share a file.
class BenchStore {
public:
    BenchStore() : dir_("/tmp/seabed-bench-prefs-" + std::to_string(getpid())) {
        seabed::log::SetQuiet(true);
        fs::remove_all(dir_);
        store_ = seabed::SqlitePreferences::Open(dir_ / seabed::kPrefsFileName);
    }
    ~BenchStore() {
        store_.reset();
        fs::remove_all(dir_);
    }
    seabed::SqlitePreferences& operator*() const { return *store_; }

private:
    fs::path dir_;
    std::unique_ptr<seabed::SqlitePreferences> store_;
};

void BM_PrefsDurableSetInt(benchmark::State& state) {
    const BenchStore store;
    if (!(*store).IsPersistent()) state.SkipWithError("store fell back to memory");
    int value = 0;
    for (auto _ : state) (*store).SetInt("Coins", ++value);
    state.SetItemsProcessed(state.iterations());
}
// Real time: the cost is waiting for the disk, which CPU time does not see.
BENCHMARK(BM_PrefsDurableSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PrefsGetInt(benchmark::State& state) {
    const BenchStore store;
    (*store).SetInt("Coins", 50);
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("Coins", 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsGetInt)->Unit(benchmark::kMicrosecond);

// The first writes after opening, as in a short play session: the log has not yet been
// checkpointed, so they append to it rather than overwrite it.
void BM_PrefsDurableSetIntFreshStore(benchmark::State& state) {
    const auto writes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            const BenchStore store;
            state.ResumeTiming();
            for (int i = 0; i < writes; ++i) (*store).SetInt("Coins", i);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_PrefsDurableSetIntFreshStore)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
