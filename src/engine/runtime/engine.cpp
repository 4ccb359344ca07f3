#include "engine/runtime/engine.hpp"

#include "engine/audio/music_themes.hpp"
#include "engine/audio/null_sink.hpp"
#include "engine/physics_bridge/physics_service.hpp"
#include "engine/prefs/data_dir.hpp"
#include "engine/prefs/memory_preferences.hpp"
#include "engine/prefs/sqlite_preferences.hpp"
#include "engine/prefs/write_through_preferences.hpp"
#include "engine/runtime/data_paths.hpp"
#include "engine/sound/audio_service.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/web/page_bridge.hpp"
#endif
#include "platform/log.hpp"

#ifndef SEABED_VERSION
#define SEABED_VERSION "0"
#endif

namespace seabed {

Engine::Engine(const EngineOptions& options) : options_(options) {
    if (options_.fps <= 0) options_.fps = 60;
    if (options_.memoryPrefs) {
        prefs_ = std::make_unique<MemoryPreferences>();
    } else {
        dataDir_ = options_.dataDir.empty() ? DefaultDataDir() : options_.dataDir;
        prefs_ = SqlitePreferences::Open(dataDir_ / kPrefsFileName);
#ifdef __EMSCRIPTEN__
        // The page's files live in memory; each write is copied on to IndexedDB.
        prefs_ = std::make_unique<WriteThroughPreferences>(std::move(prefs_),
                                                           [] { web::RequestStorageSync(); });
#endif
    }
    world_ = std::make_unique<World>(
        *prefs_, options_.assetsDir.empty() ? DefaultAssetsDir() : options_.assetsDir);
    log::Info("engine: assets from {}", world_->assetsDir());
    world_->app().headless = options_.headless;
    world_->app().autopilot = options_.autopilot;
    world_->app().version = SEABED_VERSION;
    world_->app().targetFrameRate = options_.fps;
    ui_ = std::make_unique<UiSystem>(*world_);
    PhysicsService::Install(*world_).physics().UseMeshTreeFolder(
        options_.meshTreesDir.empty() ? DefaultMeshTreesDir() : options_.meshTreesDir,
        options_.bakeMeshTrees);
    audio_ = std::make_shared<AudioService>(options_.headless ? AudioService::kHeadlessRate
                                                              : Mixer::kDefaultRate);
    AddMusicThemes(audio_->clips, world_->assetsDir());
    world_->AddService(audio_);
    // A window builds every clip ahead, off the main thread, so no first play stalls a frame.
    // Headless, the null sink only moves the voices on: a clip needs its length, never its
    // samples.
    if (options_.headless) {
        nullSink_ = std::make_unique<NullAudioSink>(audio_->mixer);
        audio_->clips.BuildLengthsOnly();
    } else {
        audio_->clips.PrefetchInBackground();
    }
}

Engine::~Engine() = default;

void Engine::Frame(float unscaledDelta) {
    ui_->ProcessInput();
    world_->RunFrame(unscaledDelta);
    if (nullSink_) nullSink_->Pump(unscaledDelta);
}

}  // namespace seabed
