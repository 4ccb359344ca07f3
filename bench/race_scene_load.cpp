// Loading the race scene for one level of each circuit, headless: the scene file, the level's
// circuit template (read once and kept, as on a restart), the track built from its curve, the
// session set up with its opponents. Levels 0, 5 ... 20 are the first of each circuit in the
// level table (assets/config/levels.json).
#include <benchmark/benchmark.h>

#include "app/register_game.hpp"
#include "app/services.hpp"
#include "common/pref_keys.hpp"
#include "engine/runtime/engine.hpp"
#include "platform/log.hpp"

namespace {

void BM_RaceSceneLoad(benchmark::State& state) {
    seabed::log::SetQuiet(true);
    seabed::RegisterAllTypes();
    seabed::EngineOptions options;
    options.headless = true;
    options.memoryPrefs = true;
    seabed::Engine engine(options);
    seabed::InstallServices(engine, nullptr);
    seabed::World& world = engine.world();
    world.prefs().SetInt(seabed::keys::Mode, 1);
    world.prefs().SetInt(seabed::keys::CurrentLevel, static_cast<int>(state.range(0)));
    world.LoadSceneNow("brenmoor");
    for (auto _ : state) world.LoadSceneNow("brenmoor");
}
BENCHMARK(BM_RaceSceneLoad)->DenseRange(0, 20, 5)->Unit(benchmark::kMillisecond);

}  // namespace
