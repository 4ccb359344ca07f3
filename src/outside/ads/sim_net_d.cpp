/*
 * Keeps its placements loaded by itself: initialising starts both loads, a load without fill is
 * retried, and the end of a video loads the next. Callers only poll readiness and show. Showing a
 * named placement reports through the callback: the configured result for a video played out,
 * skipped for one ended early, failed when nothing opened.
 */
#include "outside/ads/sim_net_d.hpp"

#include <utility>

#include "outside/ads/sim_ad_networks.hpp"

namespace seabed {

void SimNetD::Initialize(const std::string&, bool testMode) {
    initialized_ = true;
    testMode_ = testMode;
    Reload(kDefaultPlacement);
    Reload(kRewardedPlacement);
}

bool SimNetD::IsReady(const std::string& placement) const {
    auto it = slots_.find(placement);
    return it != slots_.end() && it->second.ready;
}

void SimNetD::Reload(const std::string& placement) {
    Slot& slot = slots_[placement];
    // Before Initialize has set the flag nothing loads, and a placement already ready or loading
    // starts no second load.
    if (slot.ready || slot.loading || !initialized_) return;
    slot.loading = true;
    hub_.After(hub_.config().loadDelay, [this, placement] {
        Slot& s = slots_[placement];
        if (!s.loading) return;
        s.loading = false;
        s.ready = hub_.Fill("NetD", placement);
        // Without fill the library tries again later, as long as the game runs.
        if (!s.ready)
            hub_.After(hub_.config().loadDelay * 4 + 1, [this, placement] { Reload(placement); });
    });
}

void SimNetD::Show() {
    Slot& slot = slots_[kDefaultPlacement];
    if (!slot.ready) return;
    if (!hub_.OpenOverlay("NetD", "video", true, [this](AdEnd) { Reload(kDefaultPlacement); }))
        return;
    slot.ready = false;
    ++shows_;
}

void SimNetD::Show(const std::string& placement, NetDShowOptions options) {
    Slot& slot = slots_[placement];
    auto callback = std::move(options.resultCallback);
    if (!slot.ready) {
        if (callback) hub_.After(0, [callback] { callback(ShowResult::Failed); });
        return;
    }
    const bool opened =
        hub_.OpenOverlay("NetD", placement, true, [this, placement, callback](AdEnd end) {
            const ShowResult result =
                end == AdEnd::PlayedOut ? hub_.config().videoResult : ShowResult::Skipped;
            if (callback) callback(result);
            Reload(placement);
        });
    if (!opened) {
        if (callback) hub_.After(0, [callback] { callback(ShowResult::Failed); });
        return;
    }
    slot.ready = false;
    ++shows_;
}

void SimNetD::FillChanged(const std::string& where, bool on) {
    if (where.empty()) {
        slots_[kDefaultPlacement];
        slots_[kRewardedPlacement];
    }
    for (auto& [name, slot] : slots_) {
        if (!where.empty() && where != name) continue;
        slot.ready = on;
        slot.loading = false;
    }
    // The loop reaches only existing slots, so a placement not yet known is added here.
    if (!where.empty() && !slots_.count(where)) slots_[where].ready = on;
}

}  // namespace seabed
