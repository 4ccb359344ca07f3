/*
 * Runs the garage: browsing the vehicles, buying them with coins and going on to a level list or
 * straight into the game. The index currentVehicle ties it together, selecting the model, the stat
 * bars, the price and the ownership flag. OnEnable reloads coins and ownership from the
 * preferences each time the panel appears, and OnDisable takes the model away again. A purchase
 * updates both the flags in memory and the preferences, while Continue stores the chosen index
 * before it leaves.
 */
#include "menus/vehicle_selection.hpp"

#include <string>

#include "common/pref_keys.hpp"
#include "common/sound_manager.hpp"
#include "menus/loading_progress.hpp"
#include "menus/panels.hpp"

namespace seabed {

using menus::Show;

namespace {
constexpr float kBarEase = 0.05f;  // share of the remaining distance covered per frame

// An index without an entry gives 0, so a vehicle that lacks a stat empties its bar instead of
// reading past the list.
float At(const std::vector<float>& values, int index) {
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : 0.0f;
}

// Closes 5% of the gap per call, so the bar slows as it nears the target: from 0 towards 1 it goes
// to 0.05, then 0.0975.
void Ease(const Ref<Image>& bar, float target) {
    if (Image* b = bar.Get()) b->fillAmount += (target - b->fillAmount) * kBarEase;
}
}  // namespace

void VehicleSelection::Awake() { vehiclesUnlocked.assign(prices.size(), false); }

void VehicleSelection::Start() { Show(prevButton, false); }

void VehicleSelection::OnEnable() {
    Preferences& prefs = world().prefs();
    coins = prefs.GetInt(keys::Coins);
    menus::SetText(coinsText, std::to_string(coins));
    ShowModel(currentVehicle, true);
    vehiclesUnlocked.assign(vehicles.size(), false);
    for (int i = 0; i < count(); ++i) vehiclesUnlocked[i] = prefs.GetInt(keys::Vehicle(i)) != 0;
    // The first vehicle is owned from the outset, whatever the preferences hold.
    if (!vehiclesUnlocked.empty()) vehiclesUnlocked[0] = true;
}

// The display model belongs to the garage: it leaves the menu camera's view with the panel.
void VehicleSelection::OnDisable() { ShowModel(currentVehicle, false); }

void VehicleSelection::Update() {
    Ease(raceFillBar, At(race, currentVehicle));
    Ease(brakeFillBar, At(brake, currentVehicle));
    Ease(handlingFillBar, At(handling, currentVehicle));
}

bool VehicleSelection::Owned(int index) const {
    return index >= 0 && index < static_cast<int>(vehiclesUnlocked.size()) &&
           vehiclesUnlocked[index];
}

int VehicleSelection::Price(int index) const {
    return index >= 0 && index < static_cast<int>(prices.size()) ? prices[index] : 0;
}

void VehicleSelection::ShowModel(int index, bool shown) {
    if (index < 0 || index >= count()) return;
    GameObject* model = vehicles[index].Get();
    if (!model) return;
    // Placed before it is activated, so the model does not appear at its old position first.
    if (shown) model->transform().SetPosition(activePos);
    model->SetActive(shown);
    if (shown && index < static_cast<int>(names.size()))
        menus::SetText(nameText, names[static_cast<std::size_t>(index)]);
}

// Shows either the select or the buy button, never both. A price of 500 reads "Buy: 500" with the
// prefix and "500" without.
void VehicleSelection::ShowOwnership(bool buyWithPrefix) {
    const bool owned = Owned(currentVehicle);
    Show(selectButton, owned);
    Show(buyButton, !owned);
    if (!owned) {
        const std::string price = std::to_string(Price(currentVehicle));
        menus::SetText(priceText, buyWithPrefix ? "Buy: " + price : price);
    }
}

void VehicleSelection::Next() {
    PlaySound(&SoundManager::buttonClickClip);
    if (currentVehicle >= count() - 1) return;
    // ShowModel works by index, so the old model has to be hidden before the index moves on.
    ShowModel(currentVehicle, false);
    ++currentVehicle;
    ShowModel(currentVehicle, true);
    // With five vehicles, arriving at index 4 hides the button; Previous shows it again.
    Show(nextButton, currentVehicle != count() - 1);
    Show(prevButton, true);
    ShowOwnership(false);
}

void VehicleSelection::Previous() {
    PlaySound(&SoundManager::buttonClickClip);
    if (currentVehicle <= 0) return;
    ShowModel(currentVehicle, false);
    --currentVehicle;
    ShowModel(currentVehicle, true);
    Show(prevButton, currentVehicle != 0);
    Show(nextButton, true);
    ShowOwnership(true);
}

void VehicleSelection::BuyVehicle() {
    PlaySound(&SoundManager::buttonClickClip);
    Preferences& prefs = world().prefs();
    // Coins earned in the store, which opens over the garage, count too.
    coins = prefs.GetInt(keys::Coins);
    // Checked before any payment, so pressing buy on an owned vehicle only corrects the buttons
    // and costs nothing.
    if (Owned(currentVehicle)) {
        Show(buyButton, false);
        Show(selectButton, true);
        return;
    }
    // Owned also answers false for an index out of range, so the range is checked again before the
    // flag is written.
    if (currentVehicle < 0 || currentVehicle >= static_cast<int>(vehiclesUnlocked.size())) return;
    const int price = Price(currentVehicle);
    // A balance equal to the price is enough: 300 coins buy a vehicle priced 300 and leave 0.
    if (coins < price) {
        Show(notEnoughCashPanel, true);
        return;
    }
    vehiclesUnlocked[currentVehicle] = true;
    prefs.SetInt(keys::Vehicle(currentVehicle), 1);
    // A negative price from bad content must not mint coins past the largest balance.
    coins = keys::SaturatingAdd(coins, -price);
    prefs.SetInt(keys::Coins, coins);
    menus::SetText(coinsText, std::to_string(coins));
    Show(buyButton, false);
    Show(selectButton, true);
    PlaySound(&SoundManager::purchaseClip);
    // Index 4 is the fifth vehicle; this is reached only by a completed purchase, as the earlier
    // cases have returned.
    if (currentVehicle == 4) keys::RaiseAchievement(prefs, 2);
}

void VehicleSelection::Continue() {
    Preferences& prefs = world().prefs();
    prefs.SetInt(keys::CurrentVehicle, currentVehicle);
    // Mode 1 goes through the level list; any other stored mode loads the gameplay scene directly.
    if (prefs.GetInt(keys::Mode) == 1) {
        Show(Ref<GameObject>(&gameObject()), false);
        Show(levelSelectionPanel, true);
        PlaySound(&SoundManager::buttonClickClip);
        return;
    }
    Show(loadingPanel, true);
    Show(Ref<GameObject>(&gameObject()), false);
    // This object has just been switched off, so the load is handed to the loading panel to
    // follow.
    LoadingProgress::TrackOn(loadingPanel, world().LoadSceneAsync(kGameplayScene));
}

void VehicleSelection::OpenStore() {
    Show(storePanel, true);
    PlaySound(&SoundManager::buttonClickClip);
}

void VehicleSelection::Back() {
    Show(Ref<GameObject>(&gameObject()), false);
    Show(modeSelectionPanel, true);
    PlaySound(&SoundManager::buttonClickClip);
}

void VehicleSelection::CloseNotEnoughCashPanel() { Show(notEnoughCashPanel, false); }

// Changes the flags in memory only; the next OnEnable rebuilds them from the preferences.
void VehicleSelection::UnlockAll() { vehiclesUnlocked.assign(vehiclesUnlocked.size(), true); }

// Store::PayCoins calls this after saving the new balance, so only the copy and the label are
// updated here.
void VehicleSelection::ShowCoins(int balance) {
    coins = balance;
    menus::SetText(coinsText, std::to_string(balance));
}

}  // namespace seabed
