// The ad facade's rewarded-video flow, its NetB and NetD operations, and the loading overlay.
#include <gtest/gtest.h>

#include "ads/destroy_ads_load_pannel.hpp"
#include "ads_world.hpp"
#include "platform/ui.hpp"

namespace seabed::test {
namespace {

// Drives the facade against the simulated networks and reads the outcome from the last ad shown,
// the kept log lines and the panels' active state. The panels are assigned before the first frame,
// in which the start-up steps run, and the 0.2 seconds after it let the start-up loads finish. No
// network has fill until a test grants it. The ad state is class-wide and reset by the base
// fixture, so tests that need a fresh start build a new Facade for each case.
struct Facade : AdsWorld {
    Facade() {
        StoreObject();
        AdObjects();
        GameObject* o = world.CreateObject("Ads");
        simple = world.CreateObject("Simple");
        simple->SetActive(false);
        rewarded = world.CreateObject("Rewarded");
        facade = o->AddComponent<ShowAds_Vesk>();
        facade->simple = simple;
        facade->rewarded = rewarded;
        Frames(1);
        Seconds(0.2);
    }
    ShowAds_Vesk* facade = nullptr;
    GameObject* simple = nullptr;
    GameObject* rewarded = nullptr;
};

TEST(ShowAdsVesk, RewardedVideoPrefersNetC) {
    Facade w;
    w.ads().SetFill("NetC", "rewarded", true);
    w.ads().SetFill("NetD", "rewardedVideo", true);
    w.facade->ShowRewardedAd();
    EXPECT_EQ(w.ads().lastShown(), "NetC rewarded");
    // Both networks had fill, so only the order of preference decided. NetD still being ready
    // shows that its video was not used up on the way.
    EXPECT_TRUE(w.netD().IsReady(NetD::kRewardedPlacement));
}

TEST(ShowAdsVesk, NetDRewardedResultDecidesPayoutAndToast) {
    struct Case {
        const char* result;
        AdEnd end;
        int payouts;
        const char* toast;
    };
    // The configured result and the way the overlay ends decide together. "finished" pays only if
    // the video also played out: closed as Skipped it gives the same toast as "skipped". "failed"
    // pays nothing even when the overlay played out.
    for (const Case& c : {Case{"finished", AdEnd::PlayedOut, 1, "toast: Reward hase added"},
                          Case{"finished", AdEnd::Skipped, 0, "toast: try again to get reward"},
                          Case{"skipped", AdEnd::PlayedOut, 0, "toast: try again to get reward"},
                          Case{"failed", AdEnd::PlayedOut, 0, "toast: The ad failed to load"}}) {
        SCOPED_TRACE(c.result);
        // A new world for each case keeps the payout and toast counts from adding up over the
        // loop.
        Facade w;
        ShowResult configured{};
        ASSERT_TRUE(ParseShowResult(c.result, configured));
        // The result has to be configured before the overlay closes, because the payout and the
        // toast are checked straight after CloseOverlay, with no frame in between.
        w.ads().config().videoResult = configured;
        w.ads().SetFill("NetD", "rewardedVideo", true);
        w.facade->ShowRewardedAd();
        ASSERT_EQ(w.ads().lastShown(), "NetD rewardedVideo");
        w.ads().CloseOverlay(c.end);
        EXPECT_EQ(w.Payouts(), c.payouts);
        EXPECT_EQ(w.Logged(c.toast), 1);
    }
}

TEST(ShowAdsVesk, ResultLogLines) {
    Facade w;
    w.facade->HandleShowResult(0);
    w.facade->HandleShowResult(1);
    w.facade->HandleShowResult(2);
    w.facade->HandleShowResult(5);
    // The counts are totals over all four calls. Three lines appear once each and one payout is
    // made, so one of the four values has no effect on any of them.
    EXPECT_EQ(w.Logged("error: The ad failed to be shown."), 1);
    EXPECT_EQ(w.Logged("The ad was skipped before reaching the end."), 1);
    EXPECT_EQ(w.Logged("The ad was successfully shown."), 1);
    EXPECT_EQ(w.Payouts(), 1);
}

TEST(ShowAdsVesk, NoVideoReadyOnlyToasts) {
    Facade w;
    w.facade->ShowRewardedAd();
    EXPECT_EQ(w.Logged("toast: Video ad not available at this time"), 1);
    EXPECT_EQ(w.ads().overlaysShown(), 0);
}

TEST(ShowAdsVesk, StartCachesNetBAndNetBIgnoresPromotion) {
    Facade w;
    // The facade's own start-up, run by the fixture's first frame, asks for each of these
    // locations exactly once.
    for (const char* loc : {"MainMenuEnd", "MainMenuStart", "Static", "GameLoopEnd"})
        EXPECT_EQ(w.netB().cacheRequests(loc), 1) << loc;
    EXPECT_EQ(w.Logged("Cache NetB MM Start"), 1);

    // The flag is class-wide, so it outlives this facade; the fixture's destructor resets it for
    // the next test.
    AdsIds_Vesk::NetB_Promotion = false;
    w.ads().SetFill("NetB", "Static", true);
    w.facade->NetBStatic();
    EXPECT_EQ(w.ads().lastShown(), "NetB interstitial Static");

    w.ads().CloseOverlay(AdEnd::Dismissed);
    // MainMenuStart was given no fill, so the call logs both the request and the refusal. Logged
    // compares whole lines, so the first count does not include the second line.
    w.facade->NetB();
    EXPECT_EQ(w.Logged("NetB MainMenuStart"), 1);
    EXPECT_EQ(w.Logged("NetB not available MainMenuStart"), 1);
}

TEST(ShowAdsVesk, NetDPanelOnlyWhenReady) {
    Facade w;
    w.facade->ShowNetD();
    EXPECT_FALSE(w.simple->activeSelf());
    // NetD's fill counts at once, with no frame in between, unlike the NetA banner, which is given
    // 0.2 seconds to load.
    w.ads().SetFill("NetD", "default", true);
    w.facade->ShowNetD();
    EXPECT_TRUE(w.simple->activeSelf());
    EXPECT_EQ(w.ads().lastShown(), "NetD video");
    w.facade->ShowNetE();
    EXPECT_FALSE(w.simple->activeSelf());
    // The fixture leaves this panel active, so the check proves that ShowNetE hid it as well.
    EXPECT_FALSE(w.rewarded->activeSelf());
}

TEST(ShowAdsVesk, BannersFollowTheFacade) {
    Facade w;
    w.ads().SetFill("NetA", "banner", true);
    w.facade->NetABanner();
    // The replacement banner has to load before it can be visible.
    w.Seconds(0.2);
    ASSERT_TRUE(NetA_Vesk::bannerView);
    EXPECT_TRUE(NetA_Vesk::bannerView->IsVisible());
    EXPECT_EQ(w.netA().VisibleBanners().size(), 1u);  // the start-up banner was replaced
    w.facade->HideNetABanner();
    EXPECT_FALSE(NetA_Vesk::bannerView->IsVisible());
    EXPECT_TRUE(w.netA().VisibleBanners().empty());
    // One banner came from start-up and one from NetABanner. Hiding keeps the view object and
    // creates no new one.
    EXPECT_EQ(w.netA().bannersCreated(), 2);

    w.facade->ShowNetCBanner();
    EXPECT_TRUE(w.netC().bannerShown());
    EXPECT_EQ(w.netC().bannerHorizontal(), -10000);
    EXPECT_EQ(w.netC().bannerVertical(), -50000);
    w.facade->HideNetCBanner();
    EXPECT_FALSE(w.netC().bannerShown());
}

// Each request replaces the banner or interstitial before it; the network must not keep
// following (and, every frame, scanning) the ones the game let go of.
TEST(ShowAdsVesk, ReplacedNetAObjectsAreNotKept) {
    Facade w;
    for (int i = 0; i < 500; ++i) {
        w.facade->NetABanner();
        w.facade->NetAInterstitial();
    }
    w.Seconds(0.2);
    // One banner from start-up plus 500 requests makes 501.
    EXPECT_EQ(w.netA().bannersCreated(), 501);
    // The limit is a small constant and not a share of the 500 rounds, so the test fails if the
    // tracked objects grow with the number of requests.
    EXPECT_LE(w.netA().trackedObjects(), 4u);
}

// What the networks call visible is what the player sees: a strip at the banner's anchor.
TEST(ShowAdsVesk, VisibleBannersAreOnScreenAtTheirAnchor) {
    Facade w;
    w.ads().SetFill("NetA", "banner", true);
    w.facade->NetABanner();
    w.Seconds(0.2);
    // A visible banner exists in the world as an object of this name, so finding it by name is the
    // same as seeing it on screen.
    GameObject* strip = w.world.Find("NetABanner");
    ASSERT_NE(strip, nullptr);
    const auto* rect = strip->GetComponent<UiRect>();
    // The expected point follows the banner's own anchor: x is centred at 0.5, and y is 1 for the
    // top edge and 0 for the bottom edge.
    const Vec2 expected =
        NetA_Vesk::bannerView->anchor() == NetAAnchor::Top ? Vec2(0.5f, 1) : Vec2(0.5f, 0);
    EXPECT_EQ(rect->anchorMin, expected);
    w.facade->HideNetABanner();
    // The strip is looked up only after a frame has run, both when it should be gone and, below,
    // when NetC's should have appeared.
    w.Frames(1);
    EXPECT_EQ(w.world.Find("NetABanner"), nullptr);

    w.facade->ShowNetCBanner();
    w.Frames(1);
    GameObject* netC = w.world.Find("NetCBanner");
    ASSERT_NE(netC, nullptr);
    EXPECT_EQ(netC->GetComponent<UiRect>()->anchorMin, Vec2(0.5f, 0));
}

TEST(DestroyAdsLoadPannel, GoneAfterThreeTenthsOfASecondEvenWhenPaused) {
    // Seconds counts unscaled time, so it also ends with a time scale of 0, where an overlay that
    // waited in scaled time would never go.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        AdsWorld w;
        w.world.time().timeScale = timeScale;
        GameObject* overlay = w.world.CreateObject("AdsLoad");
        // The reference turns false once the object is destroyed. The raw pointer must not be used
        // after that.
        Ref<GameObject> ref(overlay);
        overlay->AddComponent<DestroyAdsLoadPannel>();
        // The two waits bracket the limit: still there after 0.25 seconds, gone after about 0.35.
        w.Seconds(0.25);
        EXPECT_TRUE(ref);
        w.Seconds(0.1);
        EXPECT_FALSE(ref);
    }
}

}  // namespace
}  // namespace seabed::test
