#pragma once
// Starts NetC, keeps a NetC interstitial and a NetC rewarded interstitial preloaded, mutes the
// game while a NetC ad plays and pays out NetC rewards. NetC talks back with event texts sent
// to this object by name.
#include <string>

#include "platform/component.hpp"

namespace seabed {

class NetC_Vesk final : public Component {
public:
    static inline std::string sdkKey;

    int MenuSceneName = 1;  // build index of the menu scene
    int count = 0;          // rewarded-load retries since the menu scene was last active

    void Start() override;
    void onNetCEventReceived(std::string text);

    static constexpr int kMaxRewardedRetries = 100;

    template <class V>
    void Reflect(V& v) {
        v.field("MenuSceneName", MenuSceneName);
        v.field("count", count);
        v.op("onNetCEventReceived", &NetC_Vesk::onNetCEventReceived);
    }

private:
    void RestorePlayersVolume();
};

}  // namespace seabed
