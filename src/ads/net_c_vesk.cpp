#include "ads/net_c_vesk.hpp"

#include <charconv>
#include <vector>

#include "ads/data_vesk.hpp"
#include "common/pref_keys.hpp"
#include "platform/ad_networks.hpp"
#include "platform/audio.hpp"
#include "platform/log.hpp"
#include "platform/reachability.hpp"
#include "platform/world.hpp"

namespace seabed {

namespace {

std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

bool IsDecimal(const std::string& field) {
    if (field.empty()) return false;
    double value = 0;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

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

bool NetC_Vesk::PayApprovedReward(const std::string& text) {
    const std::vector<std::string> fields = SplitFields(text);
    if (fields.size() < 3) {
        log::Error("NetC reward approval with " + std::to_string(fields.size()) +
                   " fields, expected 3: nothing paid");
        return false;
    }
    if (!IsDecimal(fields[1])) {
        log::Error("NetC reward approval whose amount '" + fields[1] +
                   "' is not a number: nothing paid");
        return false;
    }
    SetMasterVolume(world(), 1);
    Data_Vesk::RewardedAdWatched(world());
    return true;
}

void NetC_Vesk::onNetCEventReceived(std::string text) {
    if (!DeviceReachable(world())) return;
    if (world().activeSceneIndex() == MenuSceneName) count = 0;
    NetC* netC = world().Service<NetC>();

    if (text.find("REWARDAPPROVEDINFO") != std::string::npos) {
        world().prefs().SetString(keys::RewardedApproval, "rewarded ad is called");
        if (!PayApprovedReward(text)) return;
        if (netC) netC->LoadRewardedInterstitial();
    }
    if (text == "DISPLAYEDINTER" || text == "VIDEOBEGAN") {
        if (netC) netC->PreloadInterstitial();
        SetMasterVolume(world(), 0);
    }
    if (text == "HIDDENINTER" || text == "VIDEOSTOPPED") SetMasterVolume(world(), 1);
    if (text == "LOADFAILED" && count <= kMaxRewardedRetries - 1) {
        ++count;
        if (netC) netC->LoadRewardedInterstitial();
    }
}

}  // namespace seabed
