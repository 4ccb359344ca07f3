/*
 * Turns NetC's event texts into reloads, sound changes and reward payouts. Start hands over the
 * SDK key before initialising, asks for the first ads and registers this object's name as the
 * event target. From then on onNetCEventReceived tests each text for the approval marker and a few
 * fixed words.
 */
#include "ads/net_c_vesk.hpp"

#include "ads/data_vesk.hpp"
#include "ads/net_c_approval.hpp"
#include "common/pref_keys.hpp"
#include "platform/ad_networks.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/reachability.hpp"
#include "platform/world.hpp"

namespace seabed {

void NetC_Vesk::Start() {
    world().DontDestroyOnLoad(&gameObject());
    NetC* netC = world().Service<NetC>();
    if (!netC) return;
    netC->SetSdkKey(sdkKey);
    netC->Initialize();
    netC->LoadRewardedInterstitial();
    netC->SetEventListener(gameObject().name);
    netC->PreloadInterstitial();
}

void NetC_Vesk::RestorePlayersVolume() {
    // After a video the sound comes back as the player set it, not at full volume regardless.
    SetMasterVolume(world(), world().prefs().GetInt(keys::Sound, 1) != 0 ? 1.0f : 0.0f);
}

void NetC_Vesk::onNetCEventReceived(std::string text) {
    if (!DeviceReachable(world())) return;
    // The retry budget refills on an event that arrives while the menu scene is active.
    if (world().activeSceneIndex() == MenuSceneName) count = 0;
    NetC* netC = world().Service<NetC>();

    if (const NetCApproval approval = ParseNetCApproval(text);
        approval.kind != NetCApproval::Kind::NotApproval) {
        world().prefs().SetString(keys::RewardedApproval, "rewarded ad is called");
        if (approval.kind == NetCApproval::Kind::Malformed) {
            log::Error(approval.problem);
            return;
        }
        RestorePlayersVolume();
        // The store pays the pack it is waiting for, once: a repeated approval finds none.
        Data_Vesk::RewardedAdWatched(world());
        if (netC) netC->LoadRewardedInterstitial();
    }
    if (text == "DISPLAYEDINTER" || text == "VIDEOBEGAN") {
        if (netC) netC->PreloadInterstitial();
        SetMasterVolume(world(), 0);
    }
    if (text == "HIDDENINTER" || text == "VIDEOSTOPPED") RestorePlayersVolume();
    // With kMaxRewardedRetries at 100, counts 0 to 99 each allow one more load; once count is 100,
    // a failure no longer triggers a reload.
    if (text == "LOADFAILED" && count <= kMaxRewardedRetries - 1) {
        ++count;
        if (netC) netC->LoadRewardedInterstitial();
    }
}

}  // namespace seabed
