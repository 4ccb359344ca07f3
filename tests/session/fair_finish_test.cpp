#include <gtest/gtest.h>

#include "outside/car/car_package.hpp"
#include "platform/game_object.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

// A two-lap race: the autopilot drives the first lap; then the player takes over just past the
// line and backs over it and through the finish. That settles nothing; driving the last lap
// forwards does.
TEST(FairFinish, ReversingOverTheLapLineBeforeTheLastLapIsDoneNeverEndsTheRace) {
    Session s(true);
    s.Load(1, 12);
    s.Frame();
    ASSERT_EQ(s.gm().totalLaps, 2);
    InfoList& me = s.player();
    KIV_AIController* autopilot = s.gm().vehicleObj->GetComponent<KIV_AIController>();
    for (int i = 0; i < 60 * 90 && me.lapNo < 1; ++i) s.Frame();
    ASSERT_EQ(me.lapNo, 1);
    s.Seconds(0.5);

    autopilot->SetEnabled(false);
    Input& in = s.world().input();
    in.SetKey(Key::Down, true);
    s.Seconds(9);
    in.SetKey(Key::Down, false);
    EXPECT_FALSE(s.gm().isGameOver);
    EXPECT_EQ(me.lapNo, 1);
    EXPECT_EQ(s.gm().currentLap, 1);

    // Back to the road the right way round, and the last lap ends the race.
    KIV_CarController* car = s.gm().vehicleObj->GetComponent<KIV_CarController>();
    in.SetKey(Key::Up, true);  // against reverse drive the gas brakes
    for (int i = 0; i < 60 * 6 && car->speed() > 2; ++i) s.Frame();
    in.SetKey(Key::Up, false);
    s.Seconds(3);
    ASSERT_TRUE(car->TryRespawn()) << car->speed();
    autopilot->SetEnabled(true);
    autopilot->ResetRoute();
    for (int i = 0; i < 60 * 120 && !s.gm().isGameOver; ++i) s.Frame();
    EXPECT_TRUE(s.gm().isGameOver);
    // The finish marker stands before the line: reached with every other checkpoint passed.
    EXPECT_TRUE(me.lapNo == 2 || (me.lapNo == 1 && me.triggerCount == me.totalCheckPoints - 1))
        << me.lapNo << " laps, " << me.triggerCount << " checkpoints";
}

}  // namespace
}  // namespace seabed::test
