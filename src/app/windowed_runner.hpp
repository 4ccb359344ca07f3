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

inline int RunWindowed(WindowedHost& host, ScriptRunner* runner, const std::string& path) {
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
