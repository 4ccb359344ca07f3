#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "outside/car/car_package.hpp"
#include "platform/game_object.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

// A player who does not move off at "Go" is driven round, not shoved down the road by the
// opponents starting behind, and can still back away from the grid.
TEST(Traffic, OpponentsGoRoundACarStandingOnTheGrid) {
    Session s;
    s.Load(1, 4);
    s.Frame();
    ASSERT_GE(s.gm().aiVehicles.size(), 2u);
    s.Seconds(4.6);  // "Go"
    GameObject* car = s.gm().vehicleObj.Get();
    const Vec3 start = car->transform().position();
    s.Seconds(12);
    const float pushed = glm::distance(car->transform().position(), start);
    std::printf("idle player moved %.2f m in 12 s\n", pushed);
    EXPECT_LT(pushed, 3.0f);

    Input& in = s.world().input();
    in.SetKey(Key::Down, true);
    s.Seconds(3);
    in.SetKey(Key::Down, false);
    EXPECT_GT(glm::distance(car->transform().position(), start), 5.0f) << "blocked reversing";
}

}  // namespace
}  // namespace seabed::test
