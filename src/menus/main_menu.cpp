#include "menus/main_menu.hpp"

#include "common/pref_keys.hpp"
#include "common/sound_manager.hpp"
#include "menus/level_selection.hpp"
#include "menus/panels.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/audio.hpp"
#include "platform/daily_reward.hpp"
#include "platform/input.hpp"
#include "platform/log.hpp"
#include "platform/toast.hpp"
#include "platform/world.hpp"
#include "session/game_data.hpp"
#include "session/level_table.hpp"
#include "settings/steering_switches.hpp"
#include "settings/stored_settings.hpp"

namespace seabed {

using menus::Show;

void MainMenu::Start() {
    World& w = world();
    Preferences& prefs = w.prefs();
    // A mission left while paused would otherwise keep the menu frozen.
    w.time().timeScale = 1.0f;
    Show(policyPanel, !prefs.HasKey(keys::PrivacyPolicy));
    SetCoinsModeUnlocked(prefs.GetInt(keys::CoinsMode) == 1);
    if (!prefs.HasKey(keys::Sound)) prefs.SetInt(keys::Sound, 1);
    if (!prefs.HasKey(keys::Controls)) {
        prefs.SetInt(keys::Controls, 0);
        SteeringSwitches::Set(false, false);
    }
    coins = prefs.GetInt(keys::Coins);
    ShowCoins(coins);
    // The master volume from "Sound", and with it the stored quality and steering scheme.
    ApplyStoredSettings(w);
}

void MainMenu::OnEnable() {
    // A weak reference: a world torn down without hooks must not leave a dangling listener.
    subscription_ = DailyRewardNotice::Subscribe([self = Ref<MainMenu>(this)](int day) {
        if (MainMenu* menu = self.Get()) menu->OnDailyPrizeClaimed(day);
    });
}

void MainMenu::OnDisable() {
    DailyRewardNotice::Unsubscribe(subscription_);
    subscription_ = 0;
}

void MainMenu::ShowCoins(int balance) { menus::SetText(coinsText, std::to_string(balance)); }

void MainMenu::SetCoinsModeUnlocked(bool unlocked) { menus::SetLocked(coinsMode, !unlocked); }

void MainMenu::Play() {
    Show(modePanel, true);
    Show(mainPanel, false);
    PlaySound(&SoundManager::buttonClickClip);
}

void MainMenu::SelectMode(int mode) {
    world().prefs().SetInt(keys::Mode, mode);
    Show(vehicleSelectionPanel, true);
    Show(modePanel, false);
    PlaySound(&SoundManager::buttonClickClip);
}

void MainMenu::OpenBikesPanel() {
    Show(modePanel, false);
    Show(vehicleSelectionPanel, true);
    PlaySound(&SoundManager::buttonClickClip);
}

void MainMenu::BackFromModeSelection() {
    Show(modePanel, false);
    Show(mainPanel, true);
    PlaySound(&SoundManager::buttonClickClip);
}

void MainMenu::OpenStore() {
    Show(storePanel, true);
    PlaySound(&SoundManager::buttonClickClip);
}

void MainMenu::OpenSettings() {
    Show(settingsPanel, true);
    PlaySound(&SoundManager::buttonClickClip);
}

void MainMenu::CloseSettings() {
    Show(settingsPanel, false);
    PlaySound(&SoundManager::buttonClickClip);
}

void MainMenu::RateUs() {
    world().app().OpenURL(storeDetailsUrl + world().app().identifier);
    PlaySound(&SoundManager::buttonClickClip);
}

void MainMenu::MoreGame() {
    world().app().OpenURL(moreGamesUrl);
    PlaySound(&SoundManager::buttonClickClip);
}

void MainMenu::OpenPrivacyPolicy() {
    world().app().OpenURL(GameData::Instance().privacyPolicyURL);
    // The browser opens beside the game (or not at all on a desktop without one): say so.
    ShowToast(world(), kPolicyOpenedText);
    PlaySound(&SoundManager::buttonClickClip);
}

void MainMenu::Quit() { Show(quitPanel, true); }

void MainMenu::QuitYes() { world().app().Quit(); }

void MainMenu::QuitNo() { Show(quitPanel, false); }

void MainMenu::AcceptPolicy() {
    Show(policyPanel, false);
    world().prefs().SetInt(keys::PrivacyPolicy, 1);
}

void MainMenu::DeclinePolicy() {
    // Quitting without a word looks like a crash: the decline panel explains and offers a way
    // back; its Quit button quits.
    if (declinePanel)
        Show(declinePanel, true);
    else
        world().app().Quit();
}

void MainMenu::BackToPolicy() { Show(declinePanel, false); }

void MainMenu::ShowCoinsRunLocked() { ShowToast(world(), kCoinsRunLockedText); }

namespace {
bool Open(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }

// Whether a panel that blocks touches is open beside `panel` among the overlays (store,
// settings, calendar...): Back then belongs to that panel, not to the main menu.
bool OverlayOpenBeside(const Ref<GameObject>& panel) {
    const Transform* layer = panel ? panel->transform().parent() : nullptr;
    if (!layer) return false;
    for (int i = 0; i < layer->childCount(); ++i) {
        const GameObject& o = layer->GetChild(i)->gameObject();
        const Image* image = o.GetComponent<Image>();
        if (&o != panel.Get() && o.activeInHierarchy() && image && image->raycastTarget)
            return true;
    }
    return false;
}
}  // namespace

void MainMenu::Update() {
    // Escape, a phone's Back: on the main panel it asks before quitting, in the dialog it
    // answers No. Elsewhere the panels' own Back buttons lead the way.
    if (!world().input().GetKeyDown(Key::Escape)) return;
    if (Open(quitPanel)) {
        QuitNo();
    } else if (Open(mainPanel) && !OverlayOpenBeside(quitPanel)) {
        Quit();
    }
}

void MainMenu::AddCoinPrize(int amount) {
    coins = keys::AddCoins(world().prefs(), amount);
    ShowCoins(coins);
}

void MainMenu::OnDailyPrizeClaimed(int day) {
    Preferences& prefs = world().prefs();
    switch (day) {
        case 1:
            AddCoinPrize(1000);
            break;
        case 2:
            prefs.SetInt(keys::Vehicle(6), 1);
            break;
        case 3:
            AddCoinPrize(5000);
            break;
        case 4:
            prefs.SetInt(keys::CoinsMode, 1);
            SetCoinsModeUnlocked(true);
            break;
        case 5:
            AddCoinPrize(20000);
            break;
        case 6: {
            // Every car of the garage: its list is the vehicle table's.
            VehicleSelection* garage = vehicleSelectionPanel
                                           ? vehicleSelectionPanel->GetComponent<VehicleSelection>()
                                           : nullptr;
            if (!garage) {
                log::Error("MainMenu: no garage to own every vehicle of");
                break;
            }
            for (std::size_t i = 0; i < garage->vehicles.size(); ++i)
                prefs.SetInt(keys::Vehicle(static_cast<int>(i)), 1);
            if (garage->isActiveAndEnabled()) garage->UnlockAll();
            break;
        }
        case 7:
            AddCoinPrize(50000);
            prefs.SetInt(keys::LevelsUnlocked, LevelTable::Of(world()).lastLevel());
            if (auto* levels = world().FindObjectOfType<LevelSelection>())
                levels->CheckUnlockLevels();
            break;
        default:
            break;
    }
}

}  // namespace seabed
