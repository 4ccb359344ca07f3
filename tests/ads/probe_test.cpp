// The connectivity probe over the simulated ping.
#include <gtest/gtest.h>

#include <optional>

#include "ads_world.hpp"

namespace seabed::test {
namespace {

// Asks the probe for a check and stores each answer with the unscaled time of its arrival. Answers
// come only while later frames run, so a test must advance the world after Ask. The callback holds
// a pointer to this fixture, which therefore has to stay alive while a check is running.
struct ProbeWorld : AdsWorld {
    ProbeWorld() { probe = Probe(); }
    void Ask() {
        probe->CheckInternetConnection([this](bool reachable, Ping*) {
            answers.push_back(reachable);
            answeredAt = world.time().unscaledTime;
        });
    }
    CheckInternetConnectivity_Vesk* probe = nullptr;
    std::vector<bool> answers;
    double answeredAt = -1;
};

TEST(ConnectivityProbe, RoundTripDecidesReachability) {
    struct Case {
        int pingMs;
        bool reachable;
    };
    // The limit is exclusive: 119 ms counts as reachable and 120 does not. A round trip of 0 ms is
    // a real answer, unlike -1, which means that the echo is lost.
    for (const Case& c : {Case{50, true}, Case{119, true}, Case{120, false}, Case{0, true}}) {
        SCOPED_TRACE(c.pingMs);
        ProbeWorld w;
        w.net().SetPingMs(c.pingMs);
        w.Frames(1);
        w.Ask();
        EXPECT_TRUE(w.answers.empty());  // never inside the request
        w.Seconds(0.5);
        ASSERT_EQ(w.answers.size(), 1u);
        EXPECT_EQ(w.answers[0], c.reachable);
        // The timer and the busy flag must be back at rest after an answer, or the next check
        // would start late or be refused.
        EXPECT_EQ(w.probe->tempTime, 0.0f);
        EXPECT_FALSE(w.probe->busy);
    }
}

TEST(ConnectivityProbe, LostEchoTimesOutAfterAboutASecondEvenWhenPaused) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        ProbeWorld w;
        w.net().SetPingMs(-1);
        w.world.time().timeScale = timeScale;
        w.Frames(1);
        const double start = w.world.time().unscaledTime;
        w.Ask();
        w.Seconds(2);
        ASSERT_EQ(w.answers.size(), 1u);
        EXPECT_FALSE(w.answers[0]);
        // The tolerance of 0.05 seconds is three frames at 60 per second, since the timeout can
        // only be noticed when a frame runs.
        EXPECT_NEAR(w.answeredAt - start, 1.0, 0.05);
    }
}

TEST(ConnectivityProbe, OneCheckAtATimeThenAFreshOne) {
    ProbeWorld w;
    w.Frames(1);
    w.Ask();
    // A request made during a running check is dropped: its callback is not called later and no
    // second ping is sent.
    w.Ask();
    w.Seconds(0.5);
    EXPECT_EQ(w.answers.size(), 1u);
    EXPECT_EQ(w.net().pingsCreated(), 1);
    w.Ask();
    w.Seconds(0.5);
    EXPECT_EQ(w.answers.size(), 2u);
    EXPECT_EQ(w.net().lastPingAddress(), "127.0.0.1");  // the tests' target setting
}

TEST(ConnectivityProbe, FirstLiveProbeIsTheInstance) {
    ProbeWorld w;
    auto* second = w.Probe();
    EXPECT_EQ(CheckInternetConnectivity_Vesk::_instance.Get(), w.probe);
    w.world.Destroy(&w.probe->gameObject());
    // The destruction is given a frame to take effect. The second probe, though still alive, does
    // not move up; the place stays empty until another one is created.
    w.Frames(1);
    EXPECT_FALSE(CheckInternetConnectivity_Vesk::_instance);
    auto* third = w.Probe();
    EXPECT_EQ(CheckInternetConnectivity_Vesk::_instance.Get(), third);
    (void)second;
}

}  // namespace
}  // namespace seabed::test
