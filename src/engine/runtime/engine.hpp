#pragma once
// Engine: assembles the world with the backends of one run (preference store, UI routing, and
// later audio, physics and rendering) and steps it one frame at a time.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/preferences.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed {

struct AudioService;
class NullAudioSink;

struct EngineOptions {
    bool headless = true;
    bool autopilot = false;
    int fps = 60;
    std::filesystem::path dataDir;  // empty: the default data folder
    std::string assetsDir;          // empty: the assets folder of the source tree
    bool memoryPrefs = false;       // tests: nothing touches the disk
    // The baked box trees of the circuits' meshes; empty: the build's or the installed ones.
    std::string meshTreesDir;
    bool bakeMeshTrees = false;  // build every mesh tree and write it into meshTreesDir
};

class Engine {
public:
    explicit Engine(const EngineOptions& options);
    ~Engine();

    World& world() { return *world_; }
    UiSystem& ui() { return *ui_; }
    const EngineOptions& options() const { return options_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // One frame of `unscaledDelta` seconds: input routing, then the world's frame.
    void Frame(float unscaledDelta);
    float FrameDelta() const { return 1.0f / static_cast<float>(options_.fps); }

private:
    EngineOptions options_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<World> world_;
    std::unique_ptr<UiSystem> ui_;
    std::shared_ptr<AudioService> audio_;
    std::unique_ptr<NullAudioSink> nullSink_;
};

}  // namespace seabed
