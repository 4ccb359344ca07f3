/*
 * Registers the menu component classes, each under a text name equal to its class name, in one
 * call.
 */
#include "menus/register_menus.hpp"

#include "menus/achievements_manager.hpp"
#include "menus/coin_gift.hpp"
#include "menus/level_selection.hpp"
#include "menus/loading_progress.hpp"
#include "menus/main_menu.hpp"
#include "menus/panel_switch.hpp"
#include "menus/settings.hpp"
#include "menus/store.hpp"
#include "menus/timed_reward.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/reflect.hpp"

namespace seabed {

void RegisterMenuTypes() {
    Register<MainMenu>("MainMenu");
    Register<LevelSelection>("LevelSelection");
    Register<VehicleSelection>("VehicleSelection");
    Register<Store>("Store");
    // The button binding built in TimedReward::Awake carries this same text as its target type, so
    // a change of spelling has to be made in both places.
    Register<TimedReward>("TimedReward");
    Register<AchievementsManager>("AchievementsManager");
    Register<Settings>("Settings");
    Register<LoadingProgress>("LoadingProgress");
    Register<PanelSwitch>("PanelSwitch");
    Register<CoinGift>("CoinGift");
}

}  // namespace seabed
