#pragma once
// The coin store: four coin packs paid for with rewarded videos (two after one video, two
// after five and ten, with progress kept across restarts) and a cosmetic five-minute offer
// countdown while the store is open.
#include <string>

#include "ads/data_vesk.hpp"
#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace seabed {

class Store final : public RewardedVideoShop {
public:
    static constexpr const char* kNoVideoText = "Video ad not available at this time";
    Ref<Text> coinsText, reward1Text, reward2Text, reward3Text, specialOfferTime;
    Ref<GameObject> storePanel;
    int v2Count = 0, v3Count = 0;
    int currentReward = 0;
    int v1Target = 1, v2Target = 5, v3Target = 10;
    WaitForSeconds wait{1};
    std::string colonText = " : ";

    void OnEnable() override;

    void RewardCoinPack1();
    void RewardCoinPack2();
    void RewardCoinPack3();
    void RewardCoinPack4();
    void ShowRewardedAd();
    // NetD's result callback: 0 failed, 1 skipped, 2 finished.
    void HandleShowResult(int result);
    void RewardUser() override;
    void OpenStore();
    void CloseStore();

    template <class V>
    void Reflect(V& v) {
        v.field("coinsText", coinsText);
        v.field("reward1Text", reward1Text);
        v.field("reward2Text", reward2Text);
        v.field("reward3Text", reward3Text);
        v.field("specialOfferTime", specialOfferTime);
        v.field("storePanel", storePanel);
        v.field("v2Count", v2Count);
        v.field("v3Count", v3Count);
        v.field("currentReward", currentReward);
        v.field("v1Target", v1Target);
        v.field("v2Target", v2Target);
        v.field("v3Target", v3Target);
        v.field("wait", wait.seconds);
        v.field("colonText", colonText);
        v.op("RewardCoinPack1", &Store::RewardCoinPack1);
        v.op("RewardCoinPack2", &Store::RewardCoinPack2);
        v.op("RewardCoinPack3", &Store::RewardCoinPack3);
        v.op("RewardCoinPack4", &Store::RewardCoinPack4);
        v.op("ShowRewardedAd", &Store::ShowRewardedAd);
        v.op("HandleShowResult", &Store::HandleShowResult);
        v.op("RewardUser", &Store::RewardUser);
        v.op("OpenStore", &Store::OpenStore);
        v.op("CloseStore", &Store::CloseStore);
    }

private:
    Routine OfferCountdown();
    void PayCoins(int amount);
    RoutineHandle timerRoutine_;
};

}  // namespace seabed
