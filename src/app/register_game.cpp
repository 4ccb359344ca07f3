#include "app/register_game.hpp"

#include "common/sound_manager.hpp"
#include "engine/register_engine_types.hpp"

namespace seabed {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineTypes();
    RegisterCommonTypes();
}

}  // namespace seabed
