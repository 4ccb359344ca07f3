// The coin store: pack payouts through the single payout entry, progress that survives
// restarts, the networks' order and the offer countdown.
#include "menus/store.hpp"

#include <climits>

#include "ads/data_vesk.hpp"
#include "common/pref_keys.hpp"
#include "menu_fixture.hpp"
#include "platform/ad_networks.hpp"

namespace seabed::test {
namespace {

// A NetD whose next video ends with a chosen result as soon as it is shown.
struct FakeNetD final : NetD {
    // The tests keep their own pointer to the fake and change ready and result between presses.
    bool ready = true;
    ShowResult result = ShowResult::Finished;
    int shows = 0;
    void Initialize(const std::string&, bool) override {}
    bool IsReady() const override { return ready; }
    // Ready for the rewarded placement only, so a query with another placement's name gets no
    // video.
    bool IsReady(const std::string& placement) const override {
        return ready && placement == kRewardedPlacement;
    }
    void Show() override {}
    void Show(const std::string&, NetDShowOptions options) override {
        ++shows;
        // The callback runs inside Show, so the payout or refusal is complete by the time the
        // button press returns.
        if (options.resultCallback) options.resultCallback(result);
    }
};

// Counts the rewarded videos it is asked to show but never reports one as finished. A payout after
// it would need a separate call such as Watched.
struct FakeNetC final : NetC {
    bool ready = true;
    int shows = 0;
    void SetSdkKey(const std::string&) override {}
    void Initialize() override {}
    void SetEventListener(const std::string&) override {}
    void PreloadInterstitial() override {}
    bool HasPreloadedInterstitial() const override { return false; }
    void ShowInterstitial() override {}
    void LoadRewardedInterstitial() override {}
    bool IsRewardedInterstitialReady() const override { return ready; }
    void ShowRewardedInterstitial() override { ++shows; }
    void ShowBanner(int, int) override {}
    void HideBanner() override {}
};

// Without registered networks a pack press only records the choice, and Watched then plays the
// part of the finished video. Tests that add the fakes get the payout through the network's
// callback instead.
class StoreTest : public MenuTest {
protected:
    void OpenStore() {
        prefs.SetInt(keys::PrivacyPolicy, 1);
        Home();
        // ASSERT macros need a function that returns void, and a failure leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(Press("Store", "OpenStore"));
    }
    Store& store() { return Get<Store>(); }
    // A finished video, whichever network showed it.
    void Watched() { Data_Vesk::RewardedAdWatched(*world); }
    // A pack pressed and its video watched to the end.
    void Earn(const char* pack, int videos = 1) {
        for (int i = 0; i < videos; ++i) {
            ASSERT_TRUE(Press("Store", pack));
            Watched();
        }
    }
};

TEST_F(StoreTest, PackOnePaysTwoHundredAndPackFourOneHundredPerVideo) {
    OpenStore();
    ASSERT_TRUE(Press("Store", "RewardCoinPack1"));
    Watched();
    EXPECT_EQ(Pref(keys::Coins), 200);
    EXPECT_EQ(store().coinsText->text, "200");
    // Two presses with one video each add 2 x 100 to the 200 already there.
    Earn("RewardCoinPack4", 2);
    EXPECT_EQ(Pref(keys::Coins), 400);
}

// The chosen pack is paid once: a repeated approval, or a video started elsewhere, pays
// nothing until a pack is pressed again.
TEST_F(StoreTest, APackPressPaysForOneVideoOnly) {
    OpenStore();
    Earn("RewardCoinPack1");
    // The first payout has set currentReward back to 0, so none of these approvals finds a pack to
    // pay for.
    for (int i = 0; i < 50; ++i) Watched();
    EXPECT_EQ(Pref(keys::Coins), 200);
    EXPECT_EQ(store().currentReward, 0);
    Earn("RewardCoinPack2");
    // A second video for a single press: the count must stay at 1 and not reach 2.
    Watched();
    EXPECT_EQ(Pref(keys::Video2Count), 1);
}

TEST_F(StoreTest, PackTwoPaysOnTheFifthVideoAndShowsZeroOfFive) {
    OpenStore();
    EXPECT_EQ(store().reward1Text->text, "0 / 1");
    EXPECT_EQ(store().reward2Text->text, "0 / 5");
    EXPECT_EQ(store().reward3Text->text, "0 / 10");
    // The first four videos only move the count; the fifth pays 2000 and starts the count again.
    Earn("RewardCoinPack2", 4);
    EXPECT_EQ(Pref(keys::Coins), 0);
    EXPECT_EQ(store().reward2Text->text, "4 / 5");
    EXPECT_EQ(Pref(keys::Video2Count), 4);
    Earn("RewardCoinPack2");
    EXPECT_EQ(Pref(keys::Coins), 2000);
    EXPECT_EQ(store().reward2Text->text, "0 / 5");
    // The fallback -1 shows that the finished count is stored as 0 and that the key is not simply
    // missing.
    EXPECT_EQ(Pref(keys::Video2Count, -1), 0);
}

TEST_F(StoreTest, PackProgressSurvivesClosingAndARestart) {
    OpenStore();
    // Seven of the ten videos fall before the restart and three after it. The 10000 is paid only
    // if the new world takes the 7 from the store.
    Earn("RewardCoinPack3", 7);
    Press("Store", "CloseStore");
    Restart();
    Press("Store", "OpenStore");
    EXPECT_EQ(store().v3Count, 7);
    EXPECT_EQ(store().reward3Text->text, "7 / 10");
    Earn("RewardCoinPack3", 3);
    EXPECT_EQ(Pref(keys::Coins), 10000);
    EXPECT_EQ(store().reward3Text->text, "0 / 10");
}

TEST_F(StoreTest, NoPackChosenOrNoStoreLoadedPaysNothing) {
    OpenStore();
    LogCapture logs;
    Watched();
    EXPECT_EQ(Pref(keys::Coins), 0);
    // A pack is chosen and the store closed before its video ends, so the pending choice must not
    // pay either.
    Press("Store", "RewardCoinPack1");
    Press("Store", "CloseStore");
    // Emptied so that the check below sees only what the late video writes, which must be nothing.
    logs.lines.clear();
    Watched();  // for example during a mission
    EXPECT_EQ(Pref(keys::Coins), 0);
    EXPECT_TRUE(logs.lines.empty());
}

TEST_F(StoreTest, PayoutsStopAtTheLargestBalance) {
    // Pack 1 pays 200 but only 50 fit below INT_MAX. The balance has to stop there, since a plain
    // addition would overflow.
    prefs.SetInt(keys::Coins, INT_MAX - 50);
    OpenStore();
    Press("Store", "RewardCoinPack1");
    Watched();
    EXPECT_EQ(Pref(keys::Coins), INT_MAX);
}

TEST_F(StoreTest, NetDGoesFirstAndOnlyAFinishedVideoPays) {
    auto netD = std::make_shared<FakeNetD>();
    auto netC = std::make_shared<FakeNetC>();
    // Both networks are ready, so the order in which the store asks them decides which one shows
    // the video.
    world->AddService<NetD>(netD);
    world->AddService<NetC>(netC);
    OpenStore();
    LogCapture logs;
    Press("Store", "RewardCoinPack1");
    EXPECT_EQ(netD->shows, 1);
    EXPECT_EQ(netC->shows, 0);
    // No call to Watched came before this: the 200 was paid from the result callback inside NetD's
    // Show.
    EXPECT_EQ(Pref(keys::Coins), 200);
    EXPECT_TRUE(logs.Has("The ad was successfully shown."));
    EXPECT_TRUE(logs.Has("Reward Received"));

    // A skipped and a failed video are each logged in their own way, and the balance checked after
    // both is still the 200 from before.
    netD->result = ShowResult::Skipped;
    Press("Store", "RewardCoinPack1");
    EXPECT_TRUE(logs.Has("The ad was skipped before reaching the end."));
    netD->result = ShowResult::Failed;
    Press("Store", "RewardCoinPack1");
    EXPECT_TRUE(logs.Has("error: The ad failed to be shown."));
    EXPECT_EQ(Pref(keys::Coins), 200);

    netD->ready = false;
    Press("Store", "RewardCoinPack1");
    EXPECT_EQ(netC->shows, 1);  // NetC pays later, through its reward approval
    EXPECT_EQ(Pref(keys::Coins), 200);
}

TEST_F(StoreTest, WithoutNetworksAPackPressDoesNothing) {
    OpenStore();
    Press("Store", "RewardCoinPack2");
    // The choice is kept even though no video can start. Progress is written only when a video
    // ends, so the count has no key yet.
    EXPECT_EQ(store().currentReward, 2);
    EXPECT_EQ(Pref(keys::Coins), 0);
    EXPECT_FALSE(prefs.HasKey(keys::Video2Count));
}

TEST_F(StoreTest, TheOfferCountdownStartsAtFiveMinutesAndCloses) {
    OpenStore();
    Text& label = *store().specialOfferTime;
    // The label is whole minutes and seconds without a leading zero, so 300 s reads "5 : 0".
    EXPECT_EQ(label.text, "5 : 0");
    // The extra hundredth carries the frames safely past the tick. In all, 61.01 s then leave 239
    // s, or 3 : 59, and 301.01 s are past the end.
    Seconds(1.01);
    EXPECT_EQ(label.text, "4 : 59");
    Seconds(60);
    EXPECT_EQ(label.text, "3 : 59");
    Seconds(240);
    EXPECT_EQ(label.text, "0 : 1");
    Seconds(5);
    EXPECT_EQ(label.text, "0 : 1");  // the end leaves the label as it was

    Press("Store", "CloseStore");
    EXPECT_FALSE(store().gameObject().activeSelf());
    Press("Store", "OpenStore");
    // Opening starts again from the full 300 s instead of going on from where the last countdown
    // stopped.
    EXPECT_EQ(label.text, "5 : 0");
    Seconds(2.01);
    EXPECT_EQ(label.text, "4 : 58");
    Press("Store", "CloseStore");
    store().gameObject().SetActive(true);  // shown without OpenStore: no countdown
    Seconds(3);
    EXPECT_EQ(label.text, "4 : 58");
}

TEST_F(StoreTest, DataVeskSurvivesSceneLoadsFromTheBootScene) {
    world->LoadSceneNow("boot");
    Frames(1);
    ASSERT_TRUE(Data_Vesk::instance);
    Seconds(3);
    EXPECT_EQ(world->activeSceneName(), "home");
    EXPECT_TRUE(Data_Vesk::instance);
    Data_Vesk::RewardedAdWatched();  // the form without a world reaches it through the instance
    // No pack was chosen, so even an approval that arrives pays nothing.
    EXPECT_EQ(Pref(keys::Coins), 0);
}

}  // namespace
}  // namespace seabed::test
