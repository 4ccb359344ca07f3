// The automation script runner on the game's own content: any script ends with a status, its
// errors as script errors. Commands that would run for long (many frames, real time) are left
// out so each input stays quick; everything else runs as written.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "app/register_game.hpp"
#include "app/services.hpp"
#include "engine/harness/script_runner.hpp"
#include "engine/runtime/engine.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace {

// At most this many frames a command, so one input can't take minutes.
constexpr double kMaxFuzzFrames = 120;

bool QuickEnough(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command, count;
        words >> command >> count;
        if (command != "frames" && command != "seconds") continue;
        char* end = nullptr;
        const double n = std::strtod(count.c_str(), &end);
        if (!(n * (command == "seconds" ? 60 : 1) <= kMaxFuzzFrames)) return false;
    }
    return true;
}

struct Game {
    Game() {
        seabed::EngineOptions options;
        options.headless = true;
        options.memoryPrefs = true;
        engine = std::make_unique<seabed::Engine>(options);
        runner = std::make_unique<seabed::ScriptRunner>(*engine, out, out);
        seabed::InstallServices(*engine, runner.get());
        engine->world().LoadSceneNow("home");
    }
    std::ostringstream out;
    std::unique_ptr<seabed::Engine> engine;
    std::unique_ptr<seabed::ScriptRunner> runner;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        seabed::log::SetQuiet(true);
        seabed::log::SetSink([](seabed::log::Level, std::string_view) {});
        seabed::RegisterAllTypes();
        return true;
    }();
    (void)once;
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (!QuickEnough(script)) return 0;
    // One game for many inputs (starting one costs more than most scripts); a script that
    // quit it gets a fresh one next time.
    static std::unique_ptr<Game> game;
    if (!game || game->engine->world().app().quitRequested() || game->runner->quitRequested())
        game = std::make_unique<Game>();
    std::istringstream in(script);
    game->runner->Run(in);
    game->out.str({});
    return 0;
}
