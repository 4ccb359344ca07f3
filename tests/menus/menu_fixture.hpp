#pragma once
// The real menu scene over an in-memory store, a virtual wall clock and the toast service,
// stepped with an explicit frame time. A restart builds a new world over the same store, with
// the clock running on, as a player closing and reopening the game would see it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock/virtual_clock.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "outside/toast/toast_queue.hpp"
#include "platform/log.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed::test {

// The game's own boot and menu scenes beside a stand-in gameplay scene, so that these tests
// see the menus hand over to "brenmoor" without depending on the gameplay content.
inline const std::string& MenuAssets() {
    static const std::string dir = [] {
        namespace fs = std::filesystem;
        const fs::path real = fs::path(SEABED_TEST_DIR) / ".." / "assets";
        const fs::path root =
            fs::temp_directory_path() / ("seabed-menus-assets-" + std::to_string(::getpid()));
        fs::create_directories(root / "scenes");
        for (const char* name : {"build.json", "boot.json", "home.json"})
            fs::copy_file(real / "scenes" / name, root / "scenes" / name,
                          fs::copy_options::overwrite_existing);
        std::ofstream(root / "scenes" / "brenmoor.json")
            << R"({"objects": [{"name": "Gameplay"}]})";
        // The level table says how many levels there are to unlock.
        fs::create_directories(root / "config");
        fs::copy_file(real / "config" / "levels.json", root / "config" / "levels.json",
                      fs::copy_options::overwrite_existing);
        fs::create_directories(root / "templates");
        // The menu scene places shared templates (the ad placements among them).
        for (const auto& t : fs::directory_iterator(real / "templates"))
            fs::copy_file(t.path(), root / "templates" / t.path().filename(),
                          fs::copy_options::overwrite_existing);
        struct Remove {
            fs::path path;
            ~Remove() {
                std::error_code ec;
                fs::remove_all(path, ec);
            }
        };
        static const Remove remove{root};
        return root.string();
    }();
    return dir;
}

// 2026-12-22T12:00:00, a Tuesday noon.
inline LocalSeconds Noon() { return *ParseLocalDateTime("2026-12-22T12:00:00"); }

class MenuTest : public ::testing::Test {
protected:
    MenuTest() { Build(Noon()); }

    void Build(LocalSeconds start) {
        world.reset();
        world = std::make_unique<World>(prefs, MenuAssets());
        World* w = world.get();
        clock = std::make_shared<VirtualClock>(start, [w] { return w->time().unscaledTime; });
        world->AddService<WallClock>(clock);
        world->AddService<Toast>(std::make_shared<ToastQueue>());
    }
    // Closes the game and opens it again `later` seconds after now, in the menu scene.
    void Restart(LocalSeconds later = 0) {
        const LocalSeconds now = clock->Now() + later;
        Build(now);
        Home();
    }
    void Home() {
        world->LoadSceneNow("home");
        Frames(1);
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) world->RunFrame(dt);
    }
    void Seconds(double s, float dt = 1.0f / 60.0f) {
        const double end = world->time().unscaledTime + s - 1e-9;
        while (world->time().unscaledTime < end) world->RunFrame(dt);
    }

    // Clicks the active, interactable button bound to Type.Op (with that argument), as the
    // harness's press does; fails the test when there is none.
    bool Press(const std::string& type, const std::string& op, const Value* arg = nullptr) {
        for (const auto& o : world->objects()) {
            if (!o->activeInHierarchy() || o->destroyed()) continue;
            Button* b = o->GetComponent<Button>();
            if (b && b->isActiveAndEnabled() && b->interactable && b->Matches(type, op, arg)) {
                b->Click();
                return true;
            }
        }
        ADD_FAILURE() << "no active, interactable button bound to " << type << "." << op << ' '
                      << (arg ? ValueText(*arg) : std::string());
        return false;
    }
    bool Press(const std::string& type, const std::string& op, int arg) {
        const Value j = arg;
        return Press(type, op, &j);
    }

    template <class T>
    T& Get() {
        T* t = world->FindObjectOfType<T>(true);
        if (!t) throw std::runtime_error("no component of the asked type in the scene");
        return *t;
    }
    GameObject& Object(const std::string& name) {
        for (const auto& o : world->objects())
            if (o->name == name && !o->destroyed()) return *o;
        throw std::runtime_error("no object " + name);
    }
    int Pref(std::string_view key, int fallback = 0) { return prefs.GetInt(key, fallback); }

    MemoryPreferences prefs;
    std::unique_ptr<World> world;
    std::shared_ptr<VirtualClock> clock;
};

// Collects log lines while alive.
struct LogCapture {
    // Everything down to the ad networks' debug chatter.
    LogCapture() {
        log::SetLevel(log::Level::Debug);
        log::SetSink([this](log::Level level, std::string_view text) {
            lines.push_back((level == log::Level::Error ? "error: " : "") + std::string(text));
        });
    }
    ~LogCapture() {
        log::SetSink({});
        log::SetLevel(log::Level::Info);
    }
    bool Has(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace seabed::test
