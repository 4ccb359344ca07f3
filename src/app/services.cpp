#include "app/services.hpp"

#include "app/install_ad_services.hpp"
#include "app/install_menu_services.hpp"
#include "engine/harness/script_runner.hpp"
#include "engine/runtime/engine.hpp"

namespace seabed {

void InstallServices(Engine& engine, ScriptRunner* harness) {
    (void)engine;
    (void)harness;
    // Each outside service adds its install call here.
    InstallMenuServices(engine, harness);
    InstallAdServices(engine, harness);
}

}  // namespace seabed
