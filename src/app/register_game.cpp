#include "app/register_game.hpp"

#include "ads/register_ads.hpp"
#include "common/sound_manager.hpp"
#include "engine/register_engine_types.hpp"
#include "menus/register_menus.hpp"
#include "outside/car/register_car_package.hpp"
#include "presentation/debug_panels.hpp"
#include "presentation/register_presentation.hpp"
#include "race/ai_register.hpp"
#include "race/register_race.hpp"
#include "session/register_session.hpp"
#include "vehicle/register_vehicle.hpp"

namespace seabed {

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterEngineTypes();
    RegisterVehicleTypes();
    RegisterRaceAiTypes();
    RegisterDebugTypes();
    RegisterCommonTypes();
    RegisterPresentationTypes();
    RegisterMenuTypes();
    RegisterCarPackageTypes();
    RegisterRaceTypes();
    RegisterSessionTypes();
    RegisterAdsTypes();
}

}  // namespace seabed
