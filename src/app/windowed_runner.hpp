#pragma once
// The windowed game: the engine's window host with this game's controls and pause rule, and
// the harness commands that need a picture. Kept in a header because only main() uses it.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/harness/script_runner.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/scene_render/windowed_host.hpp"
#include "platform/log.hpp"
#include "platform/types.hpp"
#include "platform/world.hpp"
#include "session/game_manager.hpp"
#ifdef __EMSCRIPTEN__
#include "engine/web/page_harness.hpp"
#include "engine/web/page_loop.hpp"
#endif

namespace seabed {

// A mission that is running pauses when the window loses focus, as a phone call would pause
// it; one already paused or over is left alone.
inline void PauseRunningMission() {
    GameManager* session = GameManager::instance.Get();
    if (!session || !session->isActiveAndEnabled() || session->isPaused || session->isGameOver)
        return;
    session->Pause();
}

// The back key (Escape, a pad's Start) pauses a running mission and resumes a paused one.
inline void BackKey(World& world) {
    if (!world.input().GetKeyDown(Key::Escape)) return;
    GameManager* session = GameManager::instance.Get();
    if (!session || !session->isActiveAndEnabled() || session->isGameOver) return;
    if (session->isPaused)
        session->Resume();
    else
        session->Pause();
}

inline std::unique_ptr<WindowedHost> MakeGameWindow(Engine& engine) {
    WindowedOptions options;
    options.pad.boost = Key::F;  // the nitro key of the on-screen driving buttons
    World* world = &engine.world();
    options.onFocusLost = [] { PauseRunningMission(); };
    options.beforeFrame = [world] { BackKey(*world); };
    return std::make_unique<WindowedHost>(engine, std::move(options));
}

// `screenshot FILE [SCALE]` in scripts that run in the window.
inline void AddWindowCommands(WindowedHost& host, ScriptRunner& runner) {
    runner.SetRealTime(true);
    runner.SetPacer([&host] { host.Pace(); });
    runner.AddCommand("screenshot", [&host](const std::vector<std::string>& w, std::string& error) {
        if (w.size() != 2 && w.size() != 3) {
            error = "usage: screenshot FILE [SCALE]";
            return false;
        }
        int scale = 1;
        if (w.size() == 3) {
            try {
                scale = std::stoi(w[2]);
            } catch (...) {
                scale = 0;
            }
            if (scale < 1 || scale > 4) {
                error = "screenshot: SCALE must be 1 to 4";
                return false;
            }
        }
        return host.Screenshot(w[1], scale, error);
    });
}

#ifdef __EMSCRIPTEN__
// In the browser a script comes from the page (any --script): see PageHarness.
inline PageHarness& ThePageHarness() {
    static PageHarness harness;
    return harness;
}
#endif

// The harness of a windowed run: frames at the display's pace, plus the picture commands.
inline std::unique_ptr<ScriptRunner> MakeWindowedRunner(Engine& engine, WindowedHost& host) {
#ifdef __EMSCRIPTEN__
    PageHarness& page = ThePageHarness();
    log::SetSink([&page](log::Level level, std::string_view text) {
        page.out() << (level == log::Level::Error ? "error: " : "log: ") << text << '\n';
    });
    auto runner = std::make_unique<ScriptRunner>(engine, page.out(), page.err(), [] {});
    page.Attach(*runner, engine.world());
#else
    auto runner =
        std::make_unique<ScriptRunner>(engine, std::cout, std::cerr, [&host] { host.Frame(); });
#endif
    AddWindowCommands(host, *runner);
    return runner;
}

inline int RunWindowed(WindowedHost& host, ScriptRunner* runner, const std::string& path) {
#ifdef __EMSCRIPTEN__
    // The page's animation frames drive the game; the harness, if any, runs between them.
    (void)path;
    PageHarness* page = runner ? &ThePageHarness() : nullptr;
    web::RunPageLoop([&host, page] {
        if (page) page->BeforeFrame();
        const bool go = host.Frame();
        if (page) page->AfterFrame();
        return go;
    });
    return 0;
#endif
    if (!runner) {
        do {
            host.Pace();
        } while (host.Frame());
        return 0;
    }
    if (path == "-") return runner->Run(std::cin);
    std::ifstream in(path);
    if (!in) {
        std::cerr << "seabed: cannot read script " << path << "\n";
        return 2;
    }
    return runner->Run(in);
}

}  // namespace seabed
