#pragma once
// The full-screen overlay of a simulated ad. Interstitials wait for the player to close them;
// videos play out by themselves unless skipped. The harness reaches it as "AdOverlay".
#include <string>

#include "platform/component.hpp"

namespace seabed {

class AdOverlay final : public Component {
public:
    std::string network;  // "NetA".."NetD"
    std::string what;     // "interstitial", "rewarded", "video"
    bool video = false;

    void Close();  // the player's close button; a video closed early counts as skipped
    void Skip();
    void WatchToEnd();  // a video played out now; an interstitial just closes

    template <class V>
    void Reflect(V& v) {
        v.field("network", network);
        v.field("what", what);
        v.field("video", video);
        v.op("Close", &AdOverlay::Close);
        v.op("Skip", &AdOverlay::Skip);
        v.op("WatchToEnd", &AdOverlay::WatchToEnd);
    }
};

// Drives the simulated networks' timed outcomes once per frame.
class AdNetworkPump final : public Component {
public:
    void Update() override;
    template <class V>
    void Reflect(V&) {}
};

void RegisterAdSimTypes();

}  // namespace seabed
