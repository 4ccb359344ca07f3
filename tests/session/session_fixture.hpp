#pragma once
// The real gameplay scene in an in-process engine over an in-memory store, stepped at 60 frames
// per second: what a player's run looks like, minus the window.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/services.hpp"
#include "common/pref_keys.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/runtime/engine.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"
#include "race/info_list.hpp"
#include "session/game_manager.hpp"
#include "session/level_table.hpp"

namespace seabed::test {

struct LogLines {
    LogLines() {
        log::SetSink([this](log::Level level, std::string_view text) {
            (level == log::Level::Error ? errors : infos).emplace_back(text);
        });
    }
    ~LogLines() { log::SetSink({}); }
    bool Has(std::string_view part) const {
        for (const auto* list : {&errors, &infos})
            for (const auto& e : *list)
                if (e.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> errors, infos;
};

// The levels the level table races on `circuit`, in order.
inline std::vector<int> LevelsOn(int circuit) {
    MemoryPreferences prefs;
    World world(prefs, SEABED_TEST_DIR "/../assets");
    const LevelTable& table = LevelTable::Of(world);
    std::vector<int> levels;
    for (int level = 0; level < table.count(); ++level)
        if (table.CircuitOf(level) == circuit) levels.push_back(level);
    return levels;
}

struct Session {
    // With a data folder the store is the game's own file there, kept from one session to the
    // next as a closed and reopened game would find it.
    explicit Session(bool autopilot = false, const std::filesystem::path& dataDir = {}) {
        EngineOptions o;
        o.headless = true;
        o.autopilot = autopilot;
        o.memoryPrefs = dataDir.empty();
        o.dataDir = dataDir;
        engine = std::make_unique<Engine>(o);
        InstallServices(*engine, nullptr);
    }
    World& world() { return engine->world(); }
    Preferences& prefs() { return world().prefs(); }
    void Load(int mode, int level = 0, int vehicle = 0) {
        prefs().SetInt(keys::Mode, mode);
        prefs().SetInt(keys::CurrentLevel, level);
        prefs().SetInt(keys::CurrentVehicle, vehicle);
        world().LoadSceneNow("brenmoor");
    }
    void Frame() { engine->Frame(engine->FrameDelta()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Game seconds, whatever the time scale does meanwhile (pauses count as real time).
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    GameManager& gm() { return *GameManager::instance.Get(); }
    InfoList& player() { return *gm().playerInfo(); }
    std::string Text(const Ref<Text>& t) { return t ? t->text : std::string("<none>"); }

    LogLines logs;
    std::unique_ptr<Engine> engine;
};

}  // namespace seabed::test
