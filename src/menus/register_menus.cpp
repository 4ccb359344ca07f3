#include "menus/register_menus.hpp"

#include "ads/data_vesk.hpp"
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
#include "outside/calendar/daily_reward_calendar.hpp"
#include "outside/toast/toast_panel.hpp"
#include "platform/reflect.hpp"
#include "presentation/scene_switch_vesk.hpp"

namespace seabed {

void RegisterMenuTypes() {
    Register<MainMenu>("MainMenu");
    Register<LevelSelection>("LevelSelection");
    Register<VehicleSelection>("VehicleSelection");
    Register<Store>("Store");
    Register<TimedReward>("TimedReward");
    Register<AchievementsManager>("AchievementsManager");
    Register<Settings>("Settings");
    Register<LoadingProgress>("LoadingProgress");
    Register<PanelSwitch>("PanelSwitch");
    Register<CoinGift>("CoinGift");
    Register<Data_Vesk>("Data_Vesk");
    Register<SceneSwitch_Vesk>("SceneSwitch_Vesk");
    Register<DailyRewardCalendar>("DailyRewardCalendar");
    Register<ToastPanel>("ToastPanel");
}

}  // namespace seabed
