/*
 * Runs two ad slots and reports to the listener as event texts. A load settles after the hub's
 * delay and delivers its event directly, while show events go through Send, which queues them.
 * Showing needs a ready slot and spends it only when the overlay opens.
 */
#include "outside/ads/sim_net_c.hpp"

#include "outside/ads/sim_ad_networks.hpp"

namespace seabed {

void SimNetC::Send(const std::string& text) {
    // The listener is read at delivery, so a name set after queuing still receives the event.
    hub_.After(0, [this, text] { hub_.DeliverNetCEvent(listener_, text); });
}

void SimNetC::Load(Slot& slot, const char* where, const char* loadedEvent) {
    ++slot.requests;
    if (slot.ready || slot.loading) return;
    slot.loading = true;
    // Both slots are members of this object, so the pointer stays valid for the callback as long
    // as the object lives.
    Slot* s = &slot;
    hub_.After(hub_.config().loadDelay, [this, s, where, loadedEvent] {
        if (!s->loading) return;
        s->loading = false;
        s->ready = hub_.Fill("NetC", where);
        hub_.DeliverNetCEvent(listener_, s->ready ? loadedEvent : "LOADFAILED");
    });
}

void SimNetC::PreloadInterstitial() { Load(interstitial_, "interstitial", "LOADEDINTER"); }
void SimNetC::LoadRewardedInterstitial() { Load(rewarded_, "rewarded", "LOADEDREWARDED"); }

void SimNetC::ShowInterstitial() {
    if (!interstitial_.ready) return;
    if (!hub_.OpenOverlay("NetC", "interstitial", false, [this](AdEnd) { Send("HIDDENINTER"); }))
        return;
    interstitial_.ready = false;
    ++shows_;
    Send("DISPLAYEDINTER");
}

void SimNetC::ShowRewardedInterstitial() {
    if (!rewarded_.ready) return;
    const bool opened = hub_.OpenOverlay("NetC", "rewarded", true, [this](AdEnd end) {
        // The reward event is queued before VIDEOSTOPPED, and only when the video played out.
        if (end == AdEnd::PlayedOut)
            Send("REWARDAPPROVEDINFO|" + std::to_string(hub_.config().rewardAmount) + "|" +
                 hub_.config().rewardCurrency);
        Send("VIDEOSTOPPED");
    });
    if (!opened) return;
    rewarded_.ready = false;
    ++shows_;
    Send("VIDEOBEGAN");
}

void SimNetC::ShowBanner(int horizontal, int vertical) {
    bannerShown_ = true;
    bannerH_ = horizontal;
    bannerV_ = vertical;
}

void SimNetC::FillChanged(const std::string& where, bool on) {
    for (auto [name, slot] :
         {std::pair{"interstitial", &interstitial_}, std::pair{"rewarded", &rewarded_}}) {
        if (!where.empty() && where != name) continue;
        slot->ready = on;
        slot->loading = false;
    }
}

}  // namespace seabed
