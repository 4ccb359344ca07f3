// The interstitial placements and the remotely ordered network sequence.
#include <gtest/gtest.h>

#include "ads_world.hpp"
#include "common/pref_keys.hpp"

namespace seabed::test {
namespace {

struct Placements : AdsWorld {
    Placements() {
        AdObjects();
        Probe();
        Frames(1);
        Seconds(0.2);  // the start-up loads have failed by now
    }
    // Enables the panel and waits for the probe's answer (30 ms echo by default).
    void Place(AdsCaller_Vesk* panel) {
        Show(panel);
        Seconds(0.1);
    }
};

TEST(AdsCaller, DefaultSequenceTriesEveryNetworkThenStaysExhausted) {
    Placements w;
    auto* panel = w.Panel(AdLocation::GameEnd);
    const int netALoads = w.netA().interstitialLoads();
    const int netCPreloads = w.netC().preloads();
    w.Place(panel);
    // Four steps without an ad take the count from 0 to 4. Asking NetA and NetC on the way also
    // makes each of them start one new request.
    EXPECT_EQ(panel->count, 4);
    EXPECT_TRUE(panel->isGameLoopEnd);
    EXPECT_EQ(w.netA().interstitialLoads(), netALoads + 1);
    EXPECT_EQ(w.netC().preloads(), netCPreloads + 1);
    EXPECT_EQ(w.prefs.GetInt(keys::AdsShow, 0), 1);
    EXPECT_EQ(AdsIds_Vesk::adsCount, 1);

    // Everything has fill now, but the exhausted sequence asks nobody.
    w.ads().SetFill("NetA", "", true);
    w.ads().SetFill("NetC", "", true);
    w.ads().SetFill("NetD", "", true);
    w.Seconds(0.2);
    w.Place(panel);
    EXPECT_EQ(panel->count, 4);
    EXPECT_EQ(w.ads().overlaysShown(), 0);
    // An exhausted placement is still counted, even though no network is asked.
    EXPECT_EQ(AdsIds_Vesk::adsCount, 2);
}

TEST(AdsCaller, RemoteOrderDecidesWhichNetworkShows) {
    struct Case {
        int priority0, priority1;
        const char* ready;  // the one network with fill
        const char* shown;  // "" = nothing
        int count;
    };
    for (const Case& c :
         {Case{3, 1, "NetC", "NetC interstitial", 0}, Case{2, 1, "NetD", "NetD video", 0},
          Case{0, 7, "NetA", "", 1},  // 7 names no network
          Case{2, 1, "NetA", "NetA interstitial", 0}}) {
        SCOPED_TRACE(std::string(c.ready) + " " + std::to_string(c.priority0));
        Placements w;
        // Set after the fixture has started the identifiers, which fill in these fields
        // themselves.
        AdsIds_Vesk::AdPriority0 = c.priority0;
        AdsIds_Vesk::AdPriority1 = c.priority1;
        w.ads().SetFill("NetA", "", true);  // NetA would show if the sequence got to it
        if (std::string(c.ready) != "NetA") w.ads().SetFill(c.ready, "", true);
        w.Seconds(0.2);
        auto* panel = w.Panel(AdLocation::GameEnd);
        w.Place(panel);
        EXPECT_EQ(w.ads().lastShown(), c.shown);
        EXPECT_EQ(panel->count, c.count);
    }
}

TEST(AdsCaller, FirstMainMenuPlacementOnlyCounts) {
    Placements w;
    w.ads().SetFill("NetA", "", true);
    w.Seconds(0.2);
    auto* panel = w.Panel(AdLocation::MainMenu);
    w.Place(panel);
    EXPECT_EQ(AdsIds_Vesk::adsCount, 1);
    EXPECT_EQ(w.ads().overlaysShown(), 0);
    // Hiding and showing the same panel is a new placement, so the second main menu visit is the
    // first that can show an ad.
    w.Place(panel);
    EXPECT_EQ(w.ads().lastShown(), "NetA interstitial");
    EXPECT_EQ(panel->count, 0);
}

TEST(AdsCaller, SelectionAsksNetBToCacheWhenPromotedThenShowsNetA) {
    Placements w;
    AdsIds_Vesk::NetB_Promotion = true;
    w.ads().SetFill("NetA", "", true);
    w.Seconds(0.2);
    auto* panel = w.Panel(AdLocation::Selection);
    w.Place(panel);
    // This fixture has no facade, whose start-up would also request this location, so the single
    // request comes from the placement.
    EXPECT_EQ(w.netB().cacheRequests("Static"), 1);
    EXPECT_EQ(w.ads().lastShown(), "NetA interstitial");
    EXPECT_EQ(AdsIds_Vesk::adsCount, 1);
}

TEST(AdsCaller, PausePlacementFreezesTheGameOnlyWhenTheProbeAnswers) {
    Placements w;
    auto* panel = w.Panel(AdLocation::Pause);
    // Show is used without the wait of Place, so the time scale can be checked before the probe
    // has answered.
    AdsWorld::Show(panel);
    EXPECT_EQ(w.world.time().timeScale, 1.0f);
    w.Seconds(0.1);
    // The wait ends although the game is now frozen, because Seconds follows unscaled time.
    EXPECT_EQ(w.world.time().timeScale, 0.0f);
    EXPECT_TRUE(panel->isStatic);
}

TEST(AdsCaller, OfflineDeviceAsksNothing) {
    Placements w;
    w.net().SetOnline(false);
    auto* panel = w.Panel(AdLocation::GameEnd);
    w.Place(panel);
    // The placement stops before the probe, so no ping is created and neither the count nor the
    // stored preference changes.
    EXPECT_EQ(w.net().pingsCreated(), 0);
    EXPECT_EQ(panel->count, 0);
    EXPECT_EQ(w.prefs.GetInt(keys::AdsShow, 0), 0);
}

TEST(AdsCaller, UnreachableProbeGoesStraightToNetA) {
    Placements w;
    // -1 stands for a lost echo. The probe gives up after about a second, so the waits below are
    // 1.1 seconds.
    w.net().SetPingMs(-1);
    auto* panel = w.Panel(AdLocation::GameEnd);
    AdsWorld::Show(panel);
    w.Seconds(1.1);
    // NetA first, then the sequence from step 1: NetA again, NetD, NetC.
    EXPECT_EQ(panel->count, 4);
    // This path does not touch the preference, which a reachable placement raises to 1.
    EXPECT_EQ(w.prefs.GetInt(keys::AdsShow, 0), 0);

    w.ads().SetFill("NetA", "", true);
    w.Seconds(0.2);
    AdsWorld::Show(panel);
    w.Seconds(1.1);
    EXPECT_EQ(w.ads().lastShown(), "NetA interstitial");
    // The exhausted count of 4 does not block this path: NetA is asked first whatever the step,
    // and showing its ad sets the count back to 0.
    EXPECT_EQ(panel->count, 0);
}

}  // namespace
}  // namespace seabed::test
