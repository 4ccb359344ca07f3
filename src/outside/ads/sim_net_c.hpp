#pragma once
// Simulated NetC: an interstitial and a rewarded interstitial, each preloaded on request, and
// a banner; every outcome is an event text for the listener object.
#include <string>

#include "platform/ad_networks.hpp"

namespace seabed {

class SimAdNetworks;

class SimNetC final : public NetC {
public:
    explicit SimNetC(SimAdNetworks& hub) : hub_(hub) {}

    void SetSdkKey(const std::string& key) override { hasKey_ = !key.empty(); }
    void Initialize() override { initialized_ = true; }
    void SetEventListener(const std::string& objectName) override { listener_ = objectName; }

    void PreloadInterstitial() override;
    bool HasPreloadedInterstitial() const override { return interstitial_.ready; }
    void ShowInterstitial() override;

    void LoadRewardedInterstitial() override;
    bool IsRewardedInterstitialReady() const override { return rewarded_.ready; }
    void ShowRewardedInterstitial() override;

    void ShowBanner(int horizontal, int vertical) override;
    void HideBanner() override { bannerShown_ = false; }

    // where: "interstitial", "rewarded" or "" for both.
    void FillChanged(const std::string& where, bool on);
    // Queues an event text for the listener, as the library's own events are.
    void Send(const std::string& text);

    bool initialized() const { return initialized_; }
    bool hasSdkKey() const { return hasKey_; }
    const std::string& listener() const { return listener_; }
    int preloads() const { return interstitial_.requests; }
    int rewardedLoads() const { return rewarded_.requests; }
    int shows() const { return shows_; }
    bool bannerShown() const { return bannerShown_; }
    int bannerHorizontal() const { return bannerH_; }
    int bannerVertical() const { return bannerV_; }

private:
    struct Slot {
        bool ready = false;
        bool loading = false;
        int requests = 0;
    };
    void Load(Slot& slot, const char* where, const char* loadedEvent);

    SimAdNetworks& hub_;
    bool hasKey_ = false;
    bool initialized_ = false;
    std::string listener_;
    Slot interstitial_, rewarded_;
    int shows_ = 0;
    bool bannerShown_ = false;
    int bannerH_ = 0, bannerV_ = 0;
};

}  // namespace seabed
