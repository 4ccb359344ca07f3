#pragma once
// A world over an in-memory store and the fixture assets, stepped with an explicit frame time.
#include <string>
#include <vector>

#include "app/register_game.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "platform/reflect.hpp"
#include "platform/world.hpp"

namespace seabed::test {

// Every hook call lands here as "Name.Hook", so tests can compare whole sequences.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Recorder : public Component {
public:
    std::string label = "R";
    Ref<GameObject> buddy;
    Ref<Recorder> peer;
    std::vector<int> numbers;
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void LateUpdate() override { Calls().push_back(label + ".LateUpdate"); }
    void FixedUpdate() override { Calls().push_back(label + ".FixedUpdate"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
    void Ping() { Calls().push_back(label + ".Ping"); }
    void Add(int n) { numbers.push_back(n); }

    template <class V>
    void Reflect(V& v) {
        v.field("label", label);
        v.field("buddy", buddy);
        v.field("peer", peer);
        v.field("numbers", numbers);
        v.op("Ping", &Recorder::Ping);
        v.op("Add", &Recorder::Add);
    }
};

inline void RegisterTestTypes() {
    RegisterAllTypes();
    Register<Recorder>("Recorder");
}

struct TestWorld {
    TestWorld() : world(prefs, SEABED_TEST_DIR "/fixtures/assets") { Calls().clear(); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world.RunFrame(dt);
    }
    // Runs frames until `seconds` of unscaled time have passed.
    void Seconds(double seconds, float dt = 1.0f / 60.0f) {
        const double end = world.time().unscaledTime + seconds - 1e-9;
        while (world.time().unscaledTime < end) world.RunFrame(dt);
    }
    MemoryPreferences prefs;
    World world;
};

}  // namespace seabed::test
