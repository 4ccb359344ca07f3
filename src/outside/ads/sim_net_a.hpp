#pragma once
// Simulated NetA: banner views and interstitials that load after the hub's delay, fill or no
// fill, and raise their events from the per-frame pump.
#include <memory>
#include <string>
#include <vector>

#include "platform/ad_networks.hpp"

namespace seabed {

class SimAdNetworks;
class SimNetAObject;

class SimNetA final : public NetA {
public:
    explicit SimNetA(SimAdNetworks& hub) : hub_(hub) {}

    void Initialize(const std::string& appId) override;
    std::shared_ptr<NetABannerView> CreateBannerView(const std::string& adUnitId, NetAAdSize size,
                                                     NetAAnchor anchor) override;
    std::shared_ptr<NetAInterstitial> CreateInterstitial(const std::string& adUnitId) override;

    // where: "banner", "interstitial" or "" for both.
    void FillChanged(const std::string& where, bool on);

    // The banners on screen now, newest last.
    std::vector<std::shared_ptr<const NetABannerView>> VisibleBanners() const;
    // The one a display draws (the newest on screen), found without building a list.
    std::shared_ptr<const NetABannerView> NewestVisibleBanner() const;
    // Objects alive now (and so followed for fill changes and drawing).
    std::size_t trackedObjects() const { return live_.size(); }

    bool initialized() const { return initialized_; }
    int bannersCreated() const { return bannersCreated_; }
    int interstitialsCreated() const { return interstitialsCreated_; }
    int interstitialLoads() const { return interstitialLoads_; }
    int interstitialShows() const { return interstitialShows_; }
    void CountLoad(bool interstitial) {
        if (interstitial) ++interstitialLoads_;
    }
    void CountShow() { ++interstitialShows_; }

private:
    void Track(const std::shared_ptr<SimNetAObject>& object);

    SimAdNetworks& hub_;
    bool initialized_ = false;
    int bannersCreated_ = 0;
    int interstitialsCreated_ = 0;
    int interstitialLoads_ = 0;
    int interstitialShows_ = 0;
    std::vector<std::weak_ptr<SimNetAObject>> live_;
};

}  // namespace seabed
