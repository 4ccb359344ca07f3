/*
 * Registers the toast queue in both kinds of run, then picks the wall clock by the headless flag.
 * A windowed run gets the system clock and a "clock" command that fails with a message; a headless
 * run gets a virtual clock, which the same command controls.
 */
#include "app/install_menu_services.hpp"

#include <memory>

#include "engine/clock/system_clock.hpp"
#include "engine/clock/virtual_clock.hpp"
#include "engine/harness/script_runner.hpp"
#include "engine/runtime/engine.hpp"
#include "outside/toast/toast_queue.hpp"

namespace seabed {

void InstallMenuServices(Engine& engine, ScriptRunner* harness) {
    World& world = engine.world();
    world.AddService<Toast>(std::make_shared<ToastQueue>());
    if (!world.app().headless) {
        world.AddService<WallClock>(std::make_shared<SystemClock>());
        if (harness)
            harness->AddCommand("clock", [](const std::vector<std::string>&, std::string& error) {
                error = "clock: the wall clock is the real one in the windowed game";
                return false;
            });
        return;
    }
    World* w = &world;
    // Reads the world's unscaled time through a raw pointer, so the world must outlive every use
    // of this clock.
    auto clock =
        std::make_shared<VirtualClock>(SystemLocalNow(), [w] { return w->time().unscaledTime; });
    world.AddService<WallClock>(clock);
    if (harness)
        harness->AddCommand("clock",
                            [clock](const std::vector<std::string>& words, std::string& error) {
                                return clock->Command(words, error);
                            });
}

}  // namespace seabed
