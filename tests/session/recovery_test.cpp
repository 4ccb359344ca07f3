#include <gtest/gtest.h>

#include <algorithm>

#include "outside/car/car_package.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "race/track/track_builder.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

// A newcomer holding the gas without steering runs wide at the first bend: the barriers at the
// verges' edges hold the car on the track and turn it along, on every level, so it never spends
// long off the track, never falls away and keeps moving: a car pinned nose to a wall is put
// back on the road.
TEST(Recovery, HoldingTheGasWithoutSteeringKeepsTheCarOnTheTrack) {
    for (int level = 0; level < 25; ++level) {
        Session s;
        s.Load(1, level);
        s.Seconds(4.6);  // "Go"
        const TrackBuilder* track = s.world().FindObjectOfType<TrackBuilder>();
        ASSERT_TRUE(track);
        const float edge = track->roadWidth * 0.5f + track->kerbWidth + track->vergeWidth;
        GameObject* car = s.gm().vehicleObj.Get();
        const float startY = car->transform().position().y;
        s.world().input().SetKey(Key::W, true);
        double off = 0, worst = 0, lowest = 0, travelled = 0;
        bool dark = false;  // the view cut to black while the car was put back
        Vec3 last = car->transform().position();
        for (int frame = 0; frame < 60 * 30; ++frame) {
            s.Frame();
            const Vec3 at = car->transform().position();
            off = track->DistanceFromCentre(at) > edge ? off + 1.0 / 60 : 0;
            worst = std::max(worst, off);
            lowest = std::min(lowest, static_cast<double>(at.y - startY));
            travelled += glm::distance(at, last);
            last = at;
            dark = dark || (s.gm().fadeCurtain && s.gm().fadeCurtain->color.a > 0.9f);
        }
        EXPECT_LT(worst, 5.5) << "level " << level;
        EXPECT_GT(lowest, -3) << "level " << level;
        EXPECT_GT(travelled, 300) << "level " << level << ": the car stuck to a barrier";
        const int putBack = car->GetComponent<KIV_CarController>()->respawnCount();
        EXPECT_EQ(dark, putBack > 0) << "level " << level << ", put back " << putBack;
    }
}

// Upside down the car waits a moment and is put back on its wheels at the last checkpoint,
// facing along the track.
TEST(Recovery, AnUpturnedCarIsPutBackOnItsWheels) {
    Session s;
    s.Load(1, 0);
    s.Seconds(4.6);
    GameObject* car = s.gm().vehicleObj.Get();
    Rigidbody* body = car->GetComponent<Rigidbody>();
    const Quat roof = car->transform().rotation() * EulerDegrees({0, 0, 180});
    const Vec3 at = car->transform().position() + Vec3(0, 1.5f, 0);
    body->MovePosition(at);
    body->MoveRotation(roof);
    s.Seconds(1);
    EXPECT_LT(car->transform().up().y, 0);
    s.Seconds(2.5);
    EXPECT_GT(car->transform().up().y, 0.9f);
    EXPECT_EQ(car->GetComponent<KIV_CarController>()->respawnCount(), 1);
}

}  // namespace
}  // namespace seabed::test
