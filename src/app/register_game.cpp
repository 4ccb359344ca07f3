/*
 * Gathers the registration calls of the engine and the game's folders behind one function, which
 * main() calls before it builds the engine. The outside services' own components have a small
 * function here, called last.
 */
#include "app/register_game.hpp"

#include "ads/register_ads.hpp"
#include "common/sound_manager.hpp"
#include "engine/register_engine_types.hpp"
#include "menus/register_menus.hpp"
#include "outside/ads/ad_overlay.hpp"
#include "outside/calendar/daily_reward_calendar.hpp"
#include "outside/car/register_car_package.hpp"
#include "outside/toast/toast_panel.hpp"
#include "platform/reflect.hpp"
#include "presentation/debug_panels.hpp"
#include "presentation/register_presentation.hpp"
#include "race/ai_register.hpp"
#include "race/register_race.hpp"
#include "session/register_session.hpp"
#include "vehicle/register_vehicle.hpp"

namespace seabed {

namespace {
// The outside services' own components: the daily reward calendar, the toast panel and the
// simulated networks' ad overlays.
void RegisterOutsideTypes() {
    Register<DailyRewardCalendar>("DailyRewardCalendar");
    Register<ToastPanel>("ToastPanel");
    RegisterAdSimTypes();
}
}  // namespace

void RegisterAllTypes() {
    // Calls after the first return at once, so no type is registered twice by them. The flag is a
    // plain bool without a lock, so the first call must not race with another.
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
    RegisterOutsideTypes();
}

}  // namespace seabed
