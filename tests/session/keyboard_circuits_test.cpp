// A player on the keyboard alone - W, S, A and D, nothing else - drives the first level of each
// circuit to the finish: looking down the road, steering at a point ahead and lifting or
// braking before the bends as a person would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "outside/car/car_package.hpp"
#include "platform/input.hpp"
#include "race/track/track_builder.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

constexpr float kDegrees = 57.2957795f;

// Signed angle (degrees, right positive) from direction a to direction b on the ground plane.
float TurnFrom(const Vec3& a, const Vec3& b) {
    return (std::atan2(b.x, b.z) - std::atan2(a.x, a.z)) * kDegrees;
}
float Wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg < -180) deg += 360;
    return deg;
}

struct KeyboardDriver {
    Session& s;
    const KIV_AIWaypointsContainer& road;  // the centre line's points, 10 m apart
    float stuckFor = 0, reverseFor = 0;    // seconds

    void Drive() {
        GameObject* car = s.gm().vehicleObj.Get();
        auto* kiv = car->GetComponent<KIV_CarController>();
        Input& in = s.world().input();
        const Vec3 at = car->transform().position();
        const Vec3 forward = car->transform().forward();
        const int here = road.NearestIndex(at);
        const Vec3 aim = road.Point(here + 2) - at;
        const float error = Wrap(TurnFrom(forward, aim));
        // How much the road bends over the next 70 m decides the speed to carry.
        float bend = 0;
        for (int k = 1; k <= 7; ++k)
            bend = std::max(
                bend, std::fabs(Wrap(TurnFrom(road.Point(here + k) - road.Point(here + k - 1),
                                              road.Point(here + k + 1) - road.Point(here + k)))));
        const float wanted = bend > 14 ? 9.0f : bend > 7 ? 14.0f : 24.0f;
        const float speed = kiv->speed();
        // Nosed into a barrier, a person backs out turning away from it, then drives on.
        const float dt = s.world().time().deltaTime;
        stuckFor = kiv->controlEnabled && speed < 1 && reverseFor <= 0 ? stuckFor + dt : 0;
        if (stuckFor > 1.5f) reverseFor = 3.0f;
        if (reverseFor > 0 && std::fabs(error) < 20) reverseFor = 0;  // facing the road again
        if (reverseFor > 0) {
            reverseFor -= dt;
            in.SetKey(Key::W, false);
            in.SetKey(Key::S, true);
            in.SetKey(Key::D, error < -3);  // backing up, the wheel turns the nose the other way
            in.SetKey(Key::A, error > 3);
            return;
        }
        in.SetKey(Key::D, error > 3);
        in.SetKey(Key::A, error < -3);
        in.SetKey(Key::W, speed < wanted);
        in.SetKey(Key::S, speed > wanted + 4);
    }
};

class KeyboardOnly : public ::testing::TestWithParam<int> {};

TEST_P(KeyboardOnly, TheFirstLevelOfTheCircuitIsDrivenToTheFinish) {
    const int level = LevelsOn(GetParam()).at(0);
    Session s;
    s.Load(1, level);
    s.Frame();
    const auto* track = s.world().FindObjectOfType<TrackBuilder>();
    const auto* road =
        s.gm().levelsInfo[static_cast<std::size_t>(level)].kIV_AIWaypointsContainer.front().Get();
    ASSERT_TRUE(track && road);
    KeyboardDriver driver{s, *road};
    const double budget = s.gm().totalLaps * (track->length() / 8.0 + 30.0) + 5;
    while (!s.gm().isGameOver && s.world().time().timeSinceLevelLoad < budget) {
        driver.Drive();
        s.Frame();
    }
    EXPECT_TRUE(s.gm().isGameOver) << "level " << level << ": lap " << s.player().lapNo
                                   << ", checkpoint " << s.player().triggerCount;
    EXPECT_GE(s.player().lapNo + 1, s.gm().totalLaps);
    EXPECT_EQ(s.gm().vehicleObj->GetComponent<KIV_CarController>()->respawnCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Circuits, KeyboardOnly, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Circuit" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace seabed::test
