#pragma once
// Simulated NetB: one cached interstitial per named location.
#include <map>
#include <string>

#include "platform/ad_networks.hpp"

namespace seabed {

class SimAdNetworks;

class SimNetB final : public NetB {
public:
    explicit SimNetB(SimAdNetworks& hub) : hub_(hub) {}

    bool HasInterstitial(const std::string& location) const override;
    void ShowInterstitial(const std::string& location) override;
    void CacheInterstitial(const std::string& location) override;

    // where: a location, or "" for every location the game uses.
    void FillChanged(const std::string& where, bool on);
    int cacheRequests(const std::string& location) const;
    int shows() const { return shows_; }

private:
    struct Slot {
        bool cached = false;
        bool loading = false;
        int requests = 0;
    };
    SimAdNetworks& hub_;
    std::map<std::string, Slot> slots_;
    int shows_ = 0;
};

}  // namespace seabed
