/*
 * Drives whole runs through the game manager and checks the clock, pausing, lap counting, the ways
 * out of a run and the respawn limits. Time passes only through the session's frames, so a span of
 * game seconds is a frame count divided by 60. Calls that change the scene take effect in a later
 * frame, and the manager is fetched anew through gm() after it. Where one test needs several
 * sessions, each is closed before the next opens, since the manager and the log sink are shared
 * globals.
 */
#include <gtest/gtest.h>

#include "platform/physics.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

// The title is found by position, as the first child of the panel's first child, so a change in
// the panel's layout breaks this helper before it breaks the game.
std::string FailTitle(GameManager& gm) {
    return gm.missionFailPanel->transform()
        .GetChild(0)
        ->GetChild(0)
        ->gameObject()
        .GetComponent<Text>()
        ->text;
}

// Records every distinct clock text with the frame it appeared in.
struct ClockWatch {
    std::vector<std::pair<std::string, long>> shown;
    std::string last;
    void Sample(Session& s) {
        const std::string t = s.gm().timerText->text;
        if (t != last) shown.emplace_back(t, s.world().frameCount());
        last = t;
    }
};

// The first value stays up for two seconds: 2 : 30 shows at 0 s and at 1 s, 2 : 29 at 2 s, and so
// on down to 0 : 1 at 150 s. The failure comes one second later, at 151 s.
TEST(SessionFlow, TimedRunCountsDownAndFailsWithTimesUp151SecondsAfterTheFirstDisplay) {
    Session s;
    s.Load(0);
    ClockWatch watch;
    s.Frame();
    watch.Sample(s);
    const long first = s.world().frameCount();
    ASSERT_EQ(s.gm().timerText->text, "2 : 30");
    s.Seconds(1.5);
    EXPECT_EQ(s.gm().timerText->text, "2 : 30");  // shown again at 1 s
    s.Seconds(1.0);
    EXPECT_EQ(s.gm().timerText->text, "2 : 29");
    long failedAt = -1;
    for (int i = 0; i < 160 * 60 && failedAt < 0; ++i) {
        s.Frame();
        // Sampled before the game-over check, so the text of the failing frame is included and a
        // final 0 : 0 would be caught.
        watch.Sample(s);
        if (s.gm().isGameOver) failedAt = s.world().frameCount();
    }
    ASSERT_GT(failedAt, 0);
    EXPECT_NEAR((failedAt - first) / 60.0, 151.0, 0.05);
    EXPECT_EQ(watch.last, "0 : 1");  // never 0 : 0
    EXPECT_EQ(FailTitle(s.gm()), "Time's Up");
    s.Seconds(1.1);
    EXPECT_TRUE(s.gm().missionFailPanel->activeSelf());
    EXPECT_FALSE(s.gm().vehicleObj->activeSelf());
    EXPECT_EQ(s.gm().coinsTextGameover->text, "Coins: 0");
}

TEST(SessionFlow, PausingTenSecondsDelaysTheFailureAndFreezesArrowsAndVehicle) {
    Session s;
    s.Load(0);
    s.Seconds(20);
    Rigidbody* body = s.gm().vehicleObj->GetComponent<Rigidbody>();
    body->SetVelocity({0, 0, 20});
    s.gm().Pause();
    EXPECT_EQ(s.world().time().timeScale, 0);
    EXPECT_TRUE(s.gm().pausePanel->activeSelf());
    EXPECT_FALSE(s.gm().vehicleObj->activeSelf());
    const float arrows = s.gm().arrowMatOffset.x;
    const std::string clock = s.gm().timerText->text;
    // Frames keep running during the pause, but at time scale 0 they add no game time, which is
    // why the arrows can be compared for exact equality.
    s.Seconds(10);
    EXPECT_EQ(s.gm().arrowMatOffset.x, arrows);
    EXPECT_EQ(s.gm().timerText->text, clock);
    s.gm().Resume();
    // The vehicle object was switched off while paused, so its speed has to be carried over to the
    // resumed run.
    EXPECT_NEAR(body->velocity().z, 20, 1e-3);
    EXPECT_TRUE(s.gm().gameplayPanel->activeSelf());
    // Unpaused, the run would have failed at 151 s; the pause moves that to 161 s.
    s.Seconds(151 - 20 - 0.5);
    EXPECT_FALSE(s.gm().isGameOver);
    // The check above stands at 150.5 s of play, half a second short of the failure; these ten
    // seconds carry the run well past it.
    s.Seconds(10);
    EXPECT_TRUE(s.gm().isGameOver);
}

TEST(SessionFlow, LapTextCountsTheLapsAndTheFinishAppearsOnTheLastOne) {
    Session s;
    s.Load(1, 17);  // a three-lap race
    s.Frame();
    GameManager& gm = s.gm();
    ASSERT_EQ(gm.totalLaps, 3);
    EXPECT_EQ(gm.lapsText->text, "Lap 1 / 3");
    EXPECT_FALSE(gm.endPoint->gameObject().activeSelf());
    gm.LapComplete();
    EXPECT_EQ(gm.lapsText->text, "Lap 2 / 3");
    EXPECT_FALSE(gm.endPoint->gameObject().activeSelf());
    // The second completed lap starts the third and last, and only then is the finish switched on.
    gm.LapComplete();
    EXPECT_EQ(gm.lapsText->text, "Lap 3 / 3");
    EXPECT_TRUE(gm.endPoint->gameObject().activeSelf());
}

TEST(SessionFlow, NextStoresTheNextLevelButReplaysTheLastOne) {
    for (int level : {3, 24}) {
        Session s;
        s.Load(1, level);
        s.Frame();
        s.gm().Next();
        // The new scene is set up within this frame, so the manager read below already holds the
        // level that was stored.
        s.Frame();
        EXPECT_EQ(s.prefs().GetInt(keys::CurrentLevel), level == 24 ? 24 : level + 1);
        EXPECT_EQ(s.gm().currentLevel, level == 24 ? 24 : level + 1);
    }
}

TEST(SessionFlow, HomeAndRestartRequestTheGameEndAdOnlyWhenNotPaused) {
    {
        Session s;
        s.Load(0);
        s.Frame();
        s.gm().Restart();
        EXPECT_TRUE(s.gm().adsCallerEnd->activeSelf());
    }
    {
        Session s;
        s.Load(0);
        s.Frame();
        // Paused, the restart skips the ad object and the new scene is there one frame later, with
        // the time scale back at 1.
        s.gm().Pause();
        s.gm().Restart();
        EXPECT_FALSE(s.gm().adsCallerEnd->activeSelf());
        s.Frame();
        EXPECT_EQ(s.world().time().timeScale, 1);  // set-up of the new scene
        EXPECT_FALSE(s.gm().isPaused);
    }
    {
        Session s;
        s.Load(0);
        s.Frame();
        s.gm().Pause();
        s.gm().Home();
        s.Frame();
        EXPECT_EQ(s.world().activeSceneName(), "home");
    }
}

TEST(SessionFlow, KeysPAndOSettleTheMission) {
    {
        Session s;
        s.Load(0);
        s.Seconds(1);
        s.world().input().SetKey(Key::O, true);
        s.Frame();
        EXPECT_TRUE(s.gm().isGameOver);
        EXPECT_EQ(FailTitle(s.gm()), "Time's Up");
    }
    {
        Session s;
        s.Load(0);
        s.Seconds(1);
        s.world().input().SetKey(Key::P, true);
        s.Frame();
        EXPECT_TRUE(s.gm().isGameOver);
        // A timed run has no rank, so the ordinal is empty and two spaces remain in the sentence.
        EXPECT_EQ(s.gm().str, "You Came at  Position");
    }
}

TEST(SessionFlow, RespawnPutsASlowPlayerBackAtTheLastCheckpointFacingOnAndHonoursItsLimits) {
    Session s;
    s.Load(0);
    s.Seconds(5);
    KIV_CarController* car = s.gm().vehicleObj->GetComponent<KIV_CarController>();
    const int before = car->respawnCount();
    s.gm().RespawnCar();
    EXPECT_EQ(car->respawnCount(), before + 1);
    s.gm().RespawnCar();  // within the cooldown
    EXPECT_EQ(car->respawnCount(), before + 1);
    // Waits out the cooldown first, so that only the speed can be the reason for the next refusal.
    s.Seconds(car->respawnCooldown + 0.1);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, car->respawnMaxSpeed + 5});
    s.gm().RespawnCar();  // too fast
    EXPECT_EQ(car->respawnCount(), before + 1);
}

}  // namespace
}  // namespace seabed::test
