/*
 * Keeps one slot per location and fills it after the hub's delay. Caching starts a load, the timed
 * callback settles it, and showing spends the cached ad once an overlay opens. A forced fill
 * change overrides loads in flight.
 */
#include "outside/ads/sim_net_b.hpp"

#include "outside/ads/sim_ad_networks.hpp"

namespace seabed {

bool SimNetB::HasInterstitial(const std::string& location) const {
    auto it = slots_.find(location);
    return it != slots_.end() && it->second.cached;
}

void SimNetB::ShowInterstitial(const std::string& location) {
    Slot& slot = slots_[location];
    if (!slot.cached) return;
    // A refused overlay leaves the ad cached and the count unchanged, so a later call can still
    // show it.
    if (!hub_.OpenOverlay("NetB", "interstitial " + location, false, [](AdEnd) {})) return;
    slot.cached = false;
    ++shows_;
}

void SimNetB::CacheInterstitial(const std::string& location) {
    Slot& slot = slots_[location];
    ++slot.requests;
    if (slot.cached || slot.loading) return;
    slot.loading = true;
    hub_.After(hub_.config().loadDelay, [this, location] {
        Slot& s = slots_[location];
        // If FillChanged cleared the loading flag in the meantime, the forced state stands and
        // this result is dropped.
        if (!s.loading) return;
        s.loading = false;
        s.cached = hub_.Fill("NetB", location);
    });
}

void SimNetB::FillChanged(const std::string& where, bool on) {
    if (where.empty()) {
        // Indexing creates missing slots, so the loop below also reaches locations never
        // requested.
        for (const char* loc : {"MainMenuEnd", "MainMenuStart", "GameLoopEnd", "Static"})
            slots_[loc];
        for (auto& [loc, slot] : slots_) {
            slot.cached = on;
            slot.loading = false;
        }
        return;
    }
    Slot& slot = slots_[where];
    slot.cached = on;
    slot.loading = false;
}

int SimNetB::cacheRequests(const std::string& location) const {
    auto it = slots_.find(location);
    return it == slots_.end() ? 0 : it->second.requests;
}

}  // namespace seabed
