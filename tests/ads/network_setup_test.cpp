// Start-up of the ad identifiers and the NetA / NetC keepers.
#include <gtest/gtest.h>

#include "ads_world.hpp"
#include "common/pref_keys.hpp"
#include "platform/app.hpp"
#include "platform/audio.hpp"

namespace seabed::test {
namespace {

// Adds the ad objects to a fresh world, runs a frame for their start-up steps, and compares the
// class-wide identifiers and the networks' counters; the NetC tests then feed event texts to the
// running component. The identifiers are filled while the components are being added, and the
// loads are counted after the first frame. All of this state is shared by the whole process and
// reset by the fixture, so two worlds must not be alive at the same time.
TEST(AdsIdsVesk, OfflineLaunchUsesDefaultOrderAndStillRequestsNetA) {
    AdsWorld w;
    // These values differ from the defaults, so finding the defaults below proves that the server
    // was not consulted.
    w.remote().SetServerValue("AdPriority0", 3);
    w.remote().SetServerValue("NetB_promotion", true);
    w.net().SetOnline(false);
    w.AdObjects();
    w.Frames(1);
    EXPECT_EQ((std::vector<int>{AdsIds_Vesk::AdPriority0, AdsIds_Vesk::AdPriority1,
                                AdsIds_Vesk::AdPriority2, AdsIds_Vesk::AdPriority3,
                                AdsIds_Vesk::AdPriority4}),
              (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(AdsIds_Vesk::NetB_Promotion);
    EXPECT_EQ(w.netA().bannersCreated(), 1);
    EXPECT_EQ(w.netA().interstitialLoads(), 1);
    EXPECT_TRUE(w.netD().initialized());
    EXPECT_FALSE(w.netD().testMode());
    EXPECT_EQ(w.remote().fetchCount(), 0);
}

TEST(AdsIdsVesk, ReachableLaunchReadsRemotePrioritiesOrDefaults) {
    struct Case {
        bool withKeys;
        std::vector<int> priorities;
        bool promotion;
    };
    // Each remote priority differs from the default in its place. The 7 is stored as it comes,
    // although no network answers to it.
    for (const Case& c : {Case{true, {3, 7, 1, 0, 2}, true}, Case{false, {0, 1, 2, 3, 4}, false}}) {
        AdsWorld w;
        if (c.withKeys) {
            for (int i = 0; i < 5; ++i)
                w.remote().SetServerValue("AdPriority" + std::to_string(i), c.priorities[i]);
            w.remote().SetServerValue("NetB_promotion", true);
        }
        w.AdObjects();
        // No frame has run yet: the priorities must be in place as soon as the objects exist,
        // before any component's first-frame step uses them.
        EXPECT_EQ((std::vector<int>{AdsIds_Vesk::AdPriority0, AdsIds_Vesk::AdPriority1,
                                    AdsIds_Vesk::AdPriority2, AdsIds_Vesk::AdPriority3,
                                    AdsIds_Vesk::AdPriority4}),
                  c.priorities);
        EXPECT_EQ(AdsIds_Vesk::NetB_Promotion, c.promotion);
    }
}

TEST(AdsIdsVesk, BannerChoiceReachesNetA) {
    AdsWorld w;
    GameObject* o = w.world.CreateObject("Ads");
    auto* ids = o->AddComponent<AdsIds_Vesk>();
    ids->bannerPosition = BannerPosition::TopRight;
    ids->bannerSize = BannerSize::Leaderboard;
    ids->Awake();  // the scene would have set the fields before creation
    // Added only after the second Awake, so that the banner it requests gets the chosen position
    // and size.
    o->AddComponent<NetA_Vesk>();
    w.Frames(1);
    ASSERT_TRUE(NetA_Vesk::bannerView);
    EXPECT_EQ(NetA_Vesk::bannerView->anchor(), NetAAnchor::TopRight);
    EXPECT_EQ(NetA_Vesk::bannerView->size(), NetAAdSize::Leaderboard);
    EXPECT_TRUE(o->survivesSceneLoad());
}

TEST(NetAVesk, OneShowStartsTwoLoadsAndLogsEveryEvent) {
    AdsWorld w;
    w.ads().SetFill("NetA", "", true);
    w.AdObjects();
    w.Frames(1);
    w.Seconds(0.2);
    ASSERT_TRUE(NetA_Vesk::IsInterstitialReady(w.world));
    // Read after the readiness check, because a check that finds no ad starts a load itself and
    // would shift the count.
    const int loads = w.netA().interstitialLoads();

    NetA_Vesk::ShowInterstitial(w.world);
    // Showing starts one load and closing starts another, so the count goes from loads to loads +
    // 1 and then loads + 2. No frame runs in between; the calls themselves start them.
    EXPECT_EQ(w.netA().interstitialLoads(), loads + 1);
    ASSERT_TRUE(w.ads().overlay());
    EXPECT_EQ(w.ads().lastShown(), "NetA interstitial");
    w.ads().CloseOverlay(AdEnd::Dismissed);
    EXPECT_EQ(w.netA().interstitialLoads(), loads + 2);
    EXPECT_EQ(w.Logged("HandleAdLoaded event received."), 1);
    EXPECT_EQ(w.Logged("HandleInterstitialOpened event received"), 1);
    EXPECT_EQ(w.Logged("HandleInterstitialClosed event received"), 1);
}

TEST(NetAVesk, FailedLoadIsLoggedAndTheNextCheckReloads) {
    AdsWorld w;
    w.AdObjects();
    w.Frames(1);
    w.Seconds(0.2);
    // With no fill granted, the first interstitial and the first banner request both fail, each
    // with its own line.
    EXPECT_EQ(w.Logged("HandleInterstitialFailedToLoad event received with message: No fill"), 1);
    EXPECT_EQ(w.Logged("HandleFailedToReceiveAd event received with message: No fill"), 1);
    const int loads = w.netA().interstitialLoads();
    // The check is not a plain query: when it finds no ad, it answers false and starts the next
    // load.
    EXPECT_FALSE(NetA_Vesk::IsInterstitialReady(w.world));
    EXPECT_EQ(w.netA().interstitialLoads(), loads + 1);
}

// The store is there so that an approval can pay. One frame has to run before a test begins,
// because the expected start-up counts, one rewarded load and one preload, are reached by then.
struct NetCStarted : AdsWorld {
    NetCStarted() {
        StoreObject();
        carrier = AdObjects();
        Frames(1);
        netCVesk = carrier->GetComponent<NetC_Vesk>();
    }
    GameObject* carrier = nullptr;
    NetC_Vesk* netCVesk = nullptr;
};

TEST(NetCVesk, StartsNetCAndListensByObjectName) {
    NetCStarted w;
    EXPECT_TRUE(w.netC().initialized());
    // Events reach the component by the name of its object, so renaming the carrier would cut it
    // off.
    EXPECT_EQ(w.netC().listener(), "NetC_Vesk");
    EXPECT_EQ(w.netC().rewardedLoads(), 1);
    EXPECT_EQ(w.netC().preloads(), 1);
    EXPECT_TRUE(w.carrier->survivesSceneLoad());
}

// Only the exact form "REWARDAPPROVEDINFO|<positive decimal>|<currency>" pays; a text that only
// contains the marker is another event and leaves no trace.
TEST(NetCVesk, RewardApprovalPaysOnlyInItsExactForm) {
    // Pays gives coins, a new rewarded load and full volume. RefusedAndLogged gives one error line
    // and none of these. NotAnApproval gives neither, and does not even store the preference.
    enum Outcome { Pays, RefusedAndLogged, NotAnApproval };
    struct Case {
        const char* text;
        Outcome outcome;
    };
    for (const Case& c : {
             // The second separator is required but the currency may be empty: "10|" pays while
             // "10" is refused. The amount must be plain decimal digits above zero, so "1e3",
             // "inf" and "0" are refused although a general number parser would accept them.
             Case{"REWARDAPPROVEDINFO|10|coins", Pays},
             Case{"REWARDAPPROVEDINFO|2.5|x", Pays},
             Case{"REWARDAPPROVEDINFO|10|", Pays},
             Case{"REWARDAPPROVEDINFO|10", RefusedAndLogged},
             Case{"REWARDAPPROVEDINFO|10|coins|more", RefusedAndLogged},
             Case{"REWARDAPPROVEDINFO|ten|coins", RefusedAndLogged},
             Case{"REWARDAPPROVEDINFO||coins", RefusedAndLogged},
             Case{"REWARDAPPROVEDINFO|nan|coins", RefusedAndLogged},
             Case{"REWARDAPPROVEDINFO|inf|coins", RefusedAndLogged},
             Case{"REWARDAPPROVEDINFO|-5|coins", RefusedAndLogged},
             Case{"REWARDAPPROVEDINFO|0|coins", RefusedAndLogged},
             Case{"REWARDAPPROVEDINFO|1e3|coins", RefusedAndLogged},
             Case{"REWARDAPPROVEDINFO", RefusedAndLogged},
             Case{"xREWARDAPPROVEDINFO|nan|", NotAnApproval},
             Case{"REWARDAPPROVEDINFOx|5|coins", NotAnApproval},
             Case{"LOADEDINTER REWARDAPPROVEDINFO|5|c", NotAnApproval},
         }) {
        SCOPED_TRACE(c.text);
        NetCStarted w;
        // Starting muted makes the restored volume visible; otherwise paid and refused cases would
        // look the same.
        SetMasterVolume(w.world, 0);
        const int loads = w.netC().rewardedLoads();
        w.ads().DeliverNetCEvent("NetC_Vesk", c.text);
        const int paid = c.outcome == Pays ? 1 : 0;
        EXPECT_EQ(w.Payouts(), paid);
        EXPECT_EQ(w.netC().rewardedLoads(), loads + paid);
        EXPECT_EQ(w.world.app().masterVolume, paid ? 1.0f : 0.0f);
        // The key is written for refused approvals too, so its presence does not mean that a
        // reward was paid.
        EXPECT_EQ(w.prefs.HasKey(keys::RewardedApproval), c.outcome != NotAnApproval);
        EXPECT_EQ(std::count_if(w.logs.begin(), w.logs.end(),
                                [](const std::string& l) { return l.rfind("error: ", 0) == 0; }),
                  c.outcome == RefusedAndLogged ? 1 : 0);
    }
}

TEST(NetCVesk, LoadFailuresOutsideTheMenuRetryAtMostAHundredTimes) {
    NetCStarted w;
    const int loads = w.netC().rewardedLoads();
    for (int i = 0; i < 101; ++i) w.netCVesk->onNetCEventReceived("LOADFAILED");
    // Of 101 failures the first 100 each start a new load. The last starts none and leaves the
    // count at 100.
    EXPECT_EQ(w.netC().rewardedLoads(), loads + 100);
    EXPECT_EQ(w.netCVesk->count, 100);

    // Any event while the menu scene is active renews the budget.
    w.world.LoadSceneNow("home");
    // The component survives the scene change, so the pointer is still valid. This event first
    // resets the count and then uses one retry: the count is 1, and the loads reach 100 + 1.
    w.netCVesk->onNetCEventReceived("LOADFAILED");
    EXPECT_EQ(w.netCVesk->count, 1);
    EXPECT_EQ(w.netC().rewardedLoads(), loads + 101);
}

TEST(NetCVesk, AdsMuteTheGameAndOfflineEventsAreIgnored) {
    NetCStarted w;
    w.netCVesk->onNetCEventReceived("DISPLAYEDINTER");
    EXPECT_EQ(w.world.app().masterVolume, 0.0f);
    // One preload came from start-up and the second from this event.
    EXPECT_EQ(w.netC().preloads(), 2);
    w.net().SetOnline(false);
    w.netCVesk->onNetCEventReceived("HIDDENINTER");
    w.netCVesk->onNetCEventReceived("REWARDAPPROVEDINFO|1|coins");
    // Still muted and unpaid: events that arrive offline are dropped, not kept for later. Only a
    // new event after the connection returns brings the sound back.
    EXPECT_EQ(w.world.app().masterVolume, 0.0f);
    EXPECT_EQ(w.Payouts(), 0);
    w.net().SetOnline(true);
    w.netCVesk->onNetCEventReceived("VIDEOSTOPPED");
    EXPECT_EQ(w.world.app().masterVolume, 1.0f);
}

TEST(NetCVesk, SimulatedRewardedVideoPaysThroughTheApprovalEvent) {
    NetCStarted w;
    w.ads().SetFill("NetC", "rewarded", true);
    ASSERT_TRUE(w.netC().IsRewardedInterstitialReady());
    w.netC().ShowRewardedInterstitial();
    // The simulated network's events take a frame to arrive, hence the single frames after the
    // show and after the video has ended.
    w.Frames(1);
    EXPECT_EQ(w.world.app().masterVolume, 0.0f);  // VIDEOBEGAN
    w.Seconds(1.1);                               // plays out
    w.Frames(1);
    EXPECT_EQ(w.Payouts(), 1);
    EXPECT_EQ(w.world.app().masterVolume, 1.0f);
    EXPECT_FALSE(w.ads().overlay());
}

}  // namespace
}  // namespace seabed::test
