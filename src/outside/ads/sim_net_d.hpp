#pragma once
// Simulated NetD: videos in the default placement and in "rewardedVideo"; the library keeps
// both placements loaded by itself once initialised, and reports how a rewarded video ended.
#include <map>
#include <string>

#include "platform/ad_networks.hpp"

namespace seabed {

class SimAdNetworks;

class SimNetD final : public NetD {
public:
    static constexpr const char* kDefaultPlacement = "default";

    explicit SimNetD(SimAdNetworks& hub) : hub_(hub) {}

    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsReady() const override { return IsReady(kDefaultPlacement); }
    bool IsReady(const std::string& placement) const override;
    void Show() override;
    void Show(const std::string& placement, NetDShowOptions options) override;

    // where: "default", "rewardedVideo" or "" for both.
    void FillChanged(const std::string& where, bool on);

    bool initialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    int shows() const { return shows_; }

private:
    void Reload(const std::string& placement);
    struct Slot {
        bool ready = false;
        bool loading = false;
    };
    SimAdNetworks& hub_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::map<std::string, Slot> slots_;
    int shows_ = 0;
};

}  // namespace seabed
