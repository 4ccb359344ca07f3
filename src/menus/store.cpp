#include "menus/store.hpp"

#include "ads/data_vesk.hpp"
#include "common/pref_keys.hpp"
#include "menus/main_menu.hpp"
#include "menus/panels.hpp"
#include "menus/vehicle_selection.hpp"
#include "platform/ad_networks.hpp"
#include "platform/log.hpp"
#include "platform/toast.hpp"
#include "platform/world.hpp"

namespace seabed {

namespace {
std::string Progress(int count, int target) {
    return std::to_string(count) + " / " + std::to_string(target);
}
}  // namespace

void Store::OnEnable() {
    Preferences& prefs = world().prefs();
    v2Count = prefs.GetInt(keys::Video2Count);
    v3Count = prefs.GetInt(keys::Video3Count);
    menus::SetText(coinsText, std::to_string(prefs.GetInt(keys::Coins)));
    menus::SetText(reward1Text, "0 / " + std::to_string(v1Target));
    menus::SetText(reward2Text, Progress(v2Count, v2Target));
    menus::SetText(reward3Text, Progress(v3Count, v3Target));
}

void Store::RewardCoinPack1() {
    currentReward = 1;
    ShowRewardedAd();
}
void Store::RewardCoinPack2() {
    currentReward = 2;
    ShowRewardedAd();
}
void Store::RewardCoinPack3() {
    currentReward = 3;
    ShowRewardedAd();
}
void Store::RewardCoinPack4() {
    currentReward = 4;
    ShowRewardedAd();
}

void Store::ShowRewardedAd() {
    // A network without a service never has a video; with neither ready nothing happens.
    World& w = world();
    if (NetD* d = w.Service<NetD>(); d && d->IsReady(NetD::kRewardedPlacement)) {
        NetDShowOptions options;
        Ref<Store> self(this);
        options.resultCallback = [self](ShowResult result) {
            if (Store* s = self.Get()) s->HandleShowResult(static_cast<int>(result));
        };
        d->Show(NetD::kRewardedPlacement, std::move(options));
    } else if (NetC* c = w.Service<NetC>(); c && c->IsRewardedInterstitialReady()) {
        c->ShowRewardedInterstitial();
    } else {
        // A tap that does nothing looks broken; say why.
        ShowToast(w, kNoVideoText);
    }
}

void Store::HandleShowResult(int result) {
    switch (result) {
        case static_cast<int>(ShowResult::Failed):
            log::Error("The ad failed to be shown.");
            break;
        case static_cast<int>(ShowResult::Skipped):
            log::Info("The ad was skipped before reaching the end.");
            break;
        case static_cast<int>(ShowResult::Finished):
            log::Info("The ad was successfully shown.");
            Data_Vesk::RewardedAdWatched(world());
            break;
        default:
            break;
    }
}

void Store::PayCoins(int amount) {
    const int balance = keys::AddCoins(world().prefs(), amount);
    menus::SetText(coinsText, std::to_string(balance));
    // The labels of the screens under the store show the new balance too, not a stale one
    // until the next scene load.
    if (MainMenu* menu = world().FindObjectOfType<MainMenu>(true)) {
        menu->coins = balance;
        menu->ShowCoins(balance);
    }
    if (VehicleSelection* garage = world().FindObjectOfType<VehicleSelection>(true))
        garage->ShowCoins(balance);
}

// One finished video pays the pack chosen for it once; the pack is then no longer pending, so a
// repeated approval, or a video started elsewhere, pays nothing until a pack is pressed again.
void Store::RewardUser() {
    Preferences& prefs = world().prefs();
    const int pack = currentReward;
    currentReward = 0;
    switch (pack) {
        case 1:
            PayCoins(200);
            break;
        case 2:
            if (++v2Count >= 5) {
                v2Count = 0;
                PayCoins(2000);
            }
            menus::SetText(reward2Text, Progress(v2Count, v2Target));
            prefs.SetInt(keys::Video2Count, v2Count);
            break;
        case 3:
            if (++v3Count >= 10) {
                v3Count = 0;
                PayCoins(10000);
            }
            menus::SetText(reward3Text, Progress(v3Count, v3Target));
            prefs.SetInt(keys::Video3Count, v3Count);
            break;
        case 4:
            PayCoins(100);
            break;
        default:
            break;
    }
}

void Store::OpenStore() {
    menus::Show(storePanel, true);
    // The panel may carry this component: start the countdown once it is active.
    if (isActiveAndEnabled()) timerRoutine_ = StartCoroutine(OfferCountdown());
}

void Store::CloseStore() {
    if (timerRoutine_) StopCoroutine(timerRoutine_);
    timerRoutine_ = {};
    menus::Show(storePanel, false);
}

Routine Store::OfferCountdown() {
    int t = 300;
    for (;;) {
        menus::SetText(specialOfferTime,
                       std::to_string(t / 60) + colonText + std::to_string(t % 60));
        co_await wait;
        if (--t <= 0) break;
    }
    timerRoutine_ = {};
}

}  // namespace seabed
