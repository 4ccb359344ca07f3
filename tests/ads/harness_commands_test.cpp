// The harness's ad, net and remote commands, through the script runner.
#include <gtest/gtest.h>

#include <sstream>

#include "ads/ads_ids_vesk.hpp"
#include "app/install_ad_services.hpp"
#include "engine/harness/script_runner.hpp"
#include "engine/runtime/engine.hpp"
#include "outside/ads/sim_ad_networks.hpp"
#include "outside/ads/sim_net_b.hpp"
#include "outside/ads/sim_net_d.hpp"
#include "platform/reachability.hpp"
#include "platform/remote_config.hpp"

namespace seabed {
namespace {

// Feeds single script lines to the runner and checks their effect on the services in a headless
// engine's world, with preferences kept in memory. Run numbers the lines from 1 and returns false
// when the runner refuses one, and the command output and error texts land in two string streams.
// The ad services are installed with the runner at hand, after both it and the engine exist.
struct Harness {
    static EngineOptions Options() {
        EngineOptions options;
        options.headless = true;
        options.memoryPrefs = true;
        options.assetsDir = SEABED_TEST_DIR "/ads/assets";
        return options;
    }
    Harness() : engine(Options()), runner(engine, out, err) { InstallAdServices(engine, &runner); }
    bool Run(const std::string& line) { return runner.Execute(line, ++lineNo); }
    World& world() { return engine.world(); }
    SimAdNetworks& ads() { return *world().Service<SimAdNetworks>(); }

    // The order of these members matters: the runner's constructor takes the engine and both
    // streams, so they must be declared, and thereby constructed, before it.
    Engine engine;
    std::ostringstream out, err;
    ScriptRunner runner;
    int lineNo = 0;
};

TEST(AdHarness, NetCommandsDriveReachabilityAndPing) {
    Harness h;
    EXPECT_TRUE(DeviceReachable(h.world()));
    ASSERT_TRUE(h.Run("net offline"));
    EXPECT_FALSE(DeviceReachable(h.world()));
    ASSERT_TRUE(h.Run("net online"));
    ASSERT_TRUE(h.Run("net ping 200"));
    auto ping = h.world().Service<PingService>()->CreatePing("127.0.0.1");
    // 0.3 seconds of simulated time is longer than the 200 ms echo. The reported time is then
    // exactly the configured 200, not rounded to a frame.
    h.Run("seconds 0.3");
    EXPECT_TRUE(ping->isDone());
    EXPECT_EQ(ping->time(), 200);
    ASSERT_TRUE(h.Run("net ping lost"));
    EXPECT_FALSE(h.Run("net ping soon"));
    // The number is the count of Run calls so far: offline, online, ping 200, seconds, ping lost,
    // and this one as the sixth. Adding a Run call above changes the expected text.
    EXPECT_NE(h.err.str().find("script:6: net ping: expected milliseconds"), std::string::npos)
        << h.err.str();
}

TEST(AdHarness, RemoteCommandsSetWhatTheNextFetchSees) {
    Harness h;
    ASSERT_TRUE(h.Run("remote set AdPriority0 3"));
    ASSERT_TRUE(h.Run("remote set NetB_promotion true"));
    RemoteConfig& remote = *h.world().Service<RemoteConfig>();
    // The fallbacks passed here differ from the values set, so a lost command would show up as 0
    // or false.
    EXPECT_EQ(remote.GetInt("AdPriority0", 0), 3);
    EXPECT_TRUE(remote.GetBool("NetB_promotion", false));
    ASSERT_TRUE(h.Run("remote clear"));
    EXPECT_EQ(remote.GetInt("AdPriority0", 0), 0);
    EXPECT_FALSE(h.Run("remote get AdPriority0"));
}

TEST(AdHarness, AdCommandsSetFillResultsAndEvents) {
    Harness h;
    ASSERT_TRUE(h.Run("ad NetB ready Static"));
    EXPECT_TRUE(h.world().Service<NetB>()->HasInterstitial("Static"));
    // A named placement gets fill alone; the other NetB locations stay empty.
    EXPECT_FALSE(h.world().Service<NetB>()->HasInterstitial("GameLoopEnd"));
    ASSERT_TRUE(h.Run("ad NetD ready"));
    // Without a placement name the command also covers the rewarded one, which the next command
    // then takes away by name.
    EXPECT_TRUE(h.world().Service<NetD>()->IsReady("rewardedVideo"));
    ASSERT_TRUE(h.Run("ad NetD notready rewardedVideo"));
    EXPECT_FALSE(h.world().Service<NetD>()->IsReady("rewardedVideo"));
    ASSERT_TRUE(h.Run("ad NetD result skipped"));
    EXPECT_EQ(h.ads().config().videoResult, ShowResult::Skipped);
    EXPECT_FALSE(h.Run("ad NetD result maybe"));
    EXPECT_FALSE(h.Run("ad NetX ready"));
    EXPECT_FALSE(h.Run("ad close"));  // nothing on screen

    h.world().Service<NetB>()->ShowInterstitial("Static");
    ASSERT_TRUE(h.ads().overlay());
    // The overlay's fields can be read by object and field name, and the value goes to the output
    // stream.
    EXPECT_TRUE(h.Run("get AdOverlay.network"));
    EXPECT_NE(h.out.str().find("\"NetB\""), std::string::npos);
    ASSERT_TRUE(h.Run("ad close"));
    // The overlay is checked after one more frame, for the command and for the press alike.
    h.Run("frames 1");
    EXPECT_FALSE(h.ads().overlay());

    // The player's tap on the overlay closes it as well.
    ASSERT_TRUE(h.Run("ad NetB ready Static"));
    h.world().Service<NetB>()->ShowInterstitial("Static");
    ASSERT_TRUE(h.Run("press AdOverlay.Close"));
    h.Run("frames 1");
    EXPECT_FALSE(h.ads().overlay());
}

}  // namespace
}  // namespace seabed
