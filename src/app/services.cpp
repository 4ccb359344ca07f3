#include "app/services.hpp"

#include "engine/harness/script_runner.hpp"
#include "engine/runtime/engine.hpp"
#include "outside/ads/install_ad_services.hpp"
#include "outside/install_menu_services.hpp"

namespace seabed {

void InstallServices(Engine& engine, ScriptRunner* harness) {
    (void)engine;
    (void)harness;
    // Each outside service adds its install call here.
    InstallMenuServices(engine, harness);
    InstallAdServices(engine, harness);
}

}  // namespace seabed
