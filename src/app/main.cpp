// seabed: the game. Parses the command line, builds the engine and runs the windowed game or
// the headless harness.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/register_game.hpp"
#include "app/services.hpp"
#include "app/windowed_runner.hpp"
#include "engine/harness/script_runner.hpp"
#include "engine/runtime/engine.hpp"
#include "platform/log.hpp"
#include "session/level_table.hpp"
#include "session/vehicle_table.hpp"
#include "settings/stored_settings.hpp"

namespace {

// Goes to standard error with status 2 after a bad option, and to standard output with status 0
// for --help.
constexpr const char* kUsage =
    "Usage: seabed [options]\n"
    "  --headless          run without window, audio device or GPU (fixed frame steps)\n"
    "                      (without it a script drives the real window in real time)\n"
    "  --script FILE|-     run an automation script (from a file or standard input)\n"
    "  --autopilot         let the waypoint driver drive the player's vehicle\n"
    "  --fps N             frames per second: the headless step, and the window's pace when\n"
    "                      the display has no vsync (default 60)\n"
    "  --data DIR          keep saved progress in DIR instead of the default data folder\n"
    "  --scene NAME        start in the scene NAME instead of the first of the build list\n"
    "  --assets DIR        read content from DIR\n"
    "  --log-level LEVEL   error, warning, info (the default) or debug; SEABED_LOG_LEVEL\n"
    "                      sets it too, the option wins\n"
    "  --help, --version\n";

// What the command line chose. An empty `script` means no harness is built, and an empty `scene`
// means the build list's first scene.
struct Args {
    seabed::EngineOptions engine;
    std::string script;
    std::string scene;
    bool help = false, version = false;
};

// Reads the options left to right, so a repeated option keeps its last value. On the first bad one
// it fills `error` and returns false, and main() stops before any engine exists. --help and
// --version are only noted here, so a mistake elsewhere on the line wins over them.
bool Parse(int argc, char** argv, Args& a, std::string& error) {
    a.engine.headless = false;  // the game opens its window unless told otherwise
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next word as the option's value and moves `i` past it, so the loop doesn't
        // read it as an option. With `--fps 30` the loop goes on after the 30; a bare `--fps` at
        // the end fails.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h")
            a.help = true;
        else if (arg == "--version")
            a.version = true;
        else if (arg == "--headless")
            a.engine.headless = true;
        else if (arg == "--autopilot")
            a.engine.autopilot = true;
        else if (arg == "--script") {
            if (!value(a.script)) return false;
        } else if (arg == "--scene") {
            if (!value(a.scene)) return false;
        } else if (arg == "--assets") {
            if (!value(a.engine.assetsDir)) return false;
        } else if (arg == "--data") {
            if (!value(v)) return false;
            a.engine.dataDir = v;
        } else if (arg == "--log-level") {
            if (!value(v)) return false;
            seabed::log::Level level;
            if (!seabed::log::ParseLevel(v, level)) {
                error = "--log-level needs error, warning, info or debug";
                return false;
            }
            // Takes effect during parsing, after main() has applied SEABED_LOG_LEVEL, which is why
            // the option wins.
            seabed::log::SetLevel(level);
        } else if (arg == "--fps") {
            if (!value(v)) return false;
            try {
                // std::stoi throws on text that doesn't start with a number and on a value too
                // large for int. Both become 0, which the range check below rejects.
                a.engine.fps = std::stoi(v);
            } catch (...) {
                a.engine.fps = 0;
            }
            if (a.engine.fps < 1 || a.engine.fps > 1000) {
                error = "--fps needs a number from 1 to 1000";
                return false;
            }
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

// Returns the process status: 0 when attract mode ends, 2 when the script can't be read, otherwise
// whatever the runner returns.
int RunHeadless(seabed::Engine& engine, seabed::ScriptRunner* runner, const std::string& path) {
    if (!runner) {
        // Attract mode: run until the game quits.
        while (!engine.world().app().quitRequested()) engine.Frame(engine.FrameDelta());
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

}  // namespace

int main(int argc, char** argv) {
    // Must come before Parse, which may set the level again. An unset or empty variable is skipped
    // silently; an unknown level only prints a notice and the run goes on.
    if (const char* env = std::getenv("SEABED_LOG_LEVEL"); env && *env) {
        seabed::log::Level level;
        if (seabed::log::ParseLevel(env, level))
            seabed::log::SetLevel(level);
        else
            std::cerr << "seabed: SEABED_LOG_LEVEL=" << env
                      << " is not error, warning, info or debug; logging at info\n";
    }
    Args args;
    std::string error;
    if (!Parse(argc, argv, args, error)) {
        std::cerr << "seabed: " << error << "\n" << kUsage;
        return 2;
    }
    if (args.help) {
        std::cout << "Seabed Racer " << SEABED_VERSION << "\n" << kUsage;
        return 0;
    }
    if (args.version) {
        std::cout << "seabed " << SEABED_VERSION << "\n";
        return 0;
    }
    // With a script, log lines go to standard output with a level prefix, so they appear among the
    // script's own output. Anything that is neither an error nor a warning is marked "log: ".
    if (!args.script.empty()) {
        seabed::log::SetQuiet(true);
        seabed::log::SetSink([](seabed::log::Level level, std::string_view text) {
            using seabed::log::Level;
            std::cout << (level == Level::Error     ? "error: "
                          : level == Level::Warning ? "warning: "
                                                    : "log: ")
                      << text << '\n';
        });
    }
    try {
        seabed::RegisterAllTypes();
        seabed::Engine engine(args.engine);
        // The tables the cars' templates and the levels are written from: a broken entry
        // stops the start here. The game plays from the level table's count and circuits.
        seabed::VehicleTable::CheckAssets(engine.world().assetsDir());
        seabed::LevelTable::Install(engine.world());
        const auto& builds = engine.world().buildList();
        // --scene wins over the build list's first entry. An empty result means there was neither,
        // which is caught just below.
        const std::string first =
            args.scene.empty() ? (builds.empty() ? "" : builds[0]) : args.scene;
        if (first.empty()) {
            std::cerr << "seabed: the build list names no scene\n";
            return 2;
        }
        // Checked before the window opens, so a mistyped name ends the run with status 2 and no
        // window appears.
        if (engine.world().BuildIndexOf(first) < 0) {
            std::cerr << "seabed: no scene named " << first << "\n";
            return 2;
        }
        // Before the window opens: the stored quality level decides whether it has a depth
        // buffer.
        seabed::ApplyStoredSettings(engine.world());
        // Declared after the engine and before the runner: locals are destroyed in reverse, so the
        // runner goes first, then the window, then the engine they both refer to. It stays null in
        // a headless run, which the branches below test.
        std::unique_ptr<seabed::WindowedHost> window;
        if (!args.engine.headless) {
            window = seabed::MakeGameWindow(engine);
            if (!window->Open()) {
                std::cerr << "seabed: cannot open the game window (is there a display?); run "
                             "with --headless, or set SDL_VIDEODRIVER=offscreen to draw unseen\n";
                return 2;
            }
        }
        // Stays null without --script, which tells the service installers and the run functions
        // that there is no harness.
        std::unique_ptr<seabed::ScriptRunner> runner;
        if (!args.script.empty() && window) {
            runner = seabed::MakeWindowedRunner(engine, *window);
        } else if (!args.script.empty()) {
            runner = std::make_unique<seabed::ScriptRunner>(engine, std::cout, std::cerr);
        }
        // Services go in before the scene loads, so its components can already find them when they
        // start.
        seabed::InstallServices(engine, runner.get());
        engine.world().LoadSceneNow(first);
        if (window) return seabed::RunWindowed(*window, runner.get(), args.script);
        return RunHeadless(engine, runner.get(), args.script);
    } catch (const seabed::ContentError& e) {
        // Pushes out buffered script output first, so the error message comes after it when both
        // streams share a terminal.
        std::cout.flush();
        std::cerr << "seabed: content error: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        // Whatever went wrong, the player gets a sentence and a status, not an abort.
        std::cout.flush();
        std::cerr << "seabed: stopped by an internal error: " << e.what() << "\n";
        return 2;
    } catch (...) {
        std::cout.flush();
        std::cerr << "seabed: stopped by an unknown internal error\n";
        return 2;
    }
}
