// The engine's own overhead: one frame of a scene of 1,000 objects and 5,000 components doing
// trivial per-frame work, loading such a scene, and the routine scheduler under load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/register_game.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "platform/json_read.hpp"
#include "platform/log.hpp"
#include "platform/reflect.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {

// Measures the engine with next to no game logic in the way. MakeAssets registers the component
// types and writes a scene file to a temporary folder, and the benchmarks open a World on that
// folder. Two of them load the scene, whose Ticker components add up scaled frame time; the third
// builds one object by hand and hangs a thousand sleeping routines on it. Registration has to come
// before the scene load, because the file refers to components by their registered names.
class Ticker : public Component {
public:
    float speed = 1;
    float value = 0;
    void Update() override { value += speed * world().time().deltaTime; }
    template <class V>
    void Reflect(V& v) {
        // The same key that MakeAssets writes for each ticker; rename both together.
        v.field("speed", speed);
        v.field("value", value);
    }
};

// Writes a scene of `objects` objects with five tickers each, in a tree ten levels wide.
std::string MakeAssets() {
    // Doubles as the "already done" flag: once it is set, later calls return the path without
    // registering types or writing files again.
    static std::string dir;
    if (!dir.empty()) return dir;
    log::SetQuiet(true);
    RegisterAllTypes();
    Register<Ticker>("Ticker");
    dir = (std::filesystem::temp_directory_path() / "seabed-bench-core").string();
    std::filesystem::create_directories(dir + "/scenes");
    std::ofstream(dir + "/scenes/build.json") << R"({"scenes": ["big"]})";
    Json objects = Json::array();
    for (int g = 0; g < 100; ++g) {
        Json group = {{"name", "Group" + std::to_string(g)}, {"children", Json::array()}};
        for (int i = 0; i < 10; ++i) {
            Json comps = Json::array();
            // 100 groups x 10 items x 5 tickers gives 5,000 components. The groups are objects
            // too, without components, so the file holds 1,100 objects.
            for (int c = 0; c < 5; ++c) comps.push_back({{"type", "Ticker"}, {"speed", c + 1}});
            group["children"].push_back({{"name", "Item" + std::to_string(i)},
                                         {"position", {i, 0, g}},
                                         {"components", comps}});
        }
        objects.push_back(group);
    }
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // World reads it.
    std::ofstream(dir + "/scenes/big.json") << Json{{"objects", objects}}.dump();
    return dir;
}

void BM_FrameOf5000Components(benchmark::State& state) {
    MemoryPreferences prefs;
    World world(prefs, MakeAssets());
    world.LoadSceneNow("big");
    // One untimed frame, so that first-frame work stays out of the measurement.
    world.RunFrame(1.0f / 60);
    for (auto _ : state) world.RunFrame(1.0f / 60);
    state.counters["objects"] = static_cast<double>(world.objects().size());
}
BENCHMARK(BM_FrameOf5000Components)->Unit(benchmark::kMicrosecond);

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
    MemoryPreferences prefs;
    World world(prefs, MakeAssets());
    world.LoadSceneNow("big");  // the file is parsed once and kept, as a reload would
    for (auto _ : state) world.LoadSceneNow("big");
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

class Sleeper : public Component {
public:
    Routine Loop() {
        // At 1/60 s per frame a wait spans about 30 frames, so most frames measure routines that
        // stay asleep.
        for (;;) co_await WaitForSeconds{0.5f};
    }
    template <class V>
    void Reflect(V&) {}
};

void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
    MakeAssets();
    Register<Sleeper>("Sleeper");
    MemoryPreferences prefs;
    World world(prefs, MakeAssets());
    GameObject* o = world.CreateObject("Sleepers");
    auto* s = o->AddComponent<Sleeper>();
    // A member coroutine keeps a pointer to its Sleeper, not a copy, so the object has to outlive
    // the routines. They all start together and so wake in step.
    for (int i = 0; i < 1000; ++i) s->StartCoroutine(s->Loop());
    for (auto _ : state) world.RunFrame(1.0f / 60);
}
BENCHMARK(BM_FrameWith1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace seabed
