// A whole race as the headless game runs it: the last level (eight cars, three laps) with the
// autopilot driving the player, from the scene load to the finish. Reports how many simulated
// seconds pass per wall second and the median and 99th percentile frame times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/register_game.hpp"
#include "app/services.hpp"
#include "common/pref_keys.hpp"
#include "engine/runtime/engine.hpp"
#include "platform/log.hpp"
#include "session/game_manager.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// Each iteration builds a fresh engine and loads the level with the timer paused, then runs frames
// until the game reports that it is over. Frame times from all iterations go into one list, so the
// percentiles describe the races together.
void BM_RaceSession(benchmark::State& state) {
    seabed::log::SetQuiet(true);
    seabed::RegisterAllTypes();
    std::vector<double> frameMs;
    // Reserved up front so that the list seldom, if ever, has to grow in the middle of a race.
    frameMs.reserve(40000);
    double simSeconds = 0, wallSeconds = 0;
    int unfinished = 0;
    for (auto _ : state) {
        state.PauseTiming();
        seabed::EngineOptions options;
        options.headless = true;
        options.autopilot = true;
        options.memoryPrefs = true;
        seabed::Engine engine(options);
        seabed::InstallServices(engine, nullptr);
        seabed::World& world = engine.world();
        world.prefs().SetInt(seabed::keys::Mode, 1);
        world.prefs().SetInt(seabed::keys::CurrentLevel, 24);
        world.LoadSceneNow("brenmoor");
        state.ResumeTiming();
        const float dt = engine.FrameDelta();
        const auto raceStart = Clock::now();
        int frames = 0;
        // A cap for a race that does not end: 24,000 frames, or 400 simulated seconds at 60 frames
        // per second.
        for (; frames < 60 * 400; ++frames) {
            const auto t0 = Clock::now();
            engine.Frame(dt);
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            // Looked up anew after each frame and checked for null, so no pointer is carried from
            // one frame to the next.
            const seabed::GameManager* gm = seabed::GameManager::instance.Get();
            if (gm && gm->isGameOver) break;
        }
        const seabed::GameManager* gm = seabed::GameManager::instance.Get();
        if (!gm || !gm->isGameOver) ++unfinished;
        // Covers the frame loop alone; setup and engine teardown fall outside this clock.
        wallSeconds += std::chrono::duration<double>(Clock::now() - raceStart).count();
        simSeconds += frames * static_cast<double>(dt);
    }
    std::sort(frameMs.begin(), frameMs.end());
    // Needs the sorted list. The index is cut down to a whole number: with 102 samples, 0.99 gives
    // 99.99 and picks element 99.
    auto at = [&](double q) {
        return frameMs.empty() ? 0.0 : frameMs[static_cast<std::size_t>(q * (frameMs.size() - 1))];
    };
    state.counters["sim_per_wall"] = wallSeconds > 0 ? simSeconds / wallSeconds : 0;
    state.counters["frame_ms_p50"] = at(0.5);
    state.counters["frame_ms_p99"] = at(0.99);
    // An average per race, whereas "unfinished" is a total over all of them.
    state.counters["sim_seconds"] = simSeconds / static_cast<double>(state.iterations());
    state.counters["unfinished"] = unfinished;
}
// A fixed count, so the library does not repeat whole races to find one.
BENCHMARK(BM_RaceSession)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
