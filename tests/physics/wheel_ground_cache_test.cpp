// The suspension rays answer from the static triangles and solids each wheel gathered around
// its last ray. Driving across a tilted mesh of small triangles (edges crossed every few
// steps) every hit must still lie on the surface with its normal, and a kerb laid on the road
// (a box, nearer than the road) must be felt, then the road again past it. What changes under
// a wheel standing still (a static solid added or moved, a moving body slid in) is felt at the
// next step.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "physics_fixture.hpp"

namespace seabed::physics_test {
namespace {

constexpr float kRiseX = 0.01f, kRiseZ = 0.03f;
float RoadHeight(float x, float z) { return kRiseX * x + kRiseZ * z; }

TEST(WheelGroundCache, HitsFollowTheSurfaceAcrossTrianglesAndFeelAKerbOnTop) {
    PhysicsWorld world;
    ShapeDesc road = FlatMesh(-10.0f, 10.0f, -10.0f, 200.0f, 0.0f, 80, "Road");
    for (glm::vec3& v : road.vertices) v.y = RoadHeight(v.x, v.z);
    AddGround(world, {road});
    constexpr float kKerbZ = 30.0f, kKerbHalfLength = 2.0f, kKerbHalfHeight = 0.05f;
    BodyDesc kerb;
    kerb.shapes = {ShapeDesc::Box(glm::vec3(4.0f, kKerbHalfHeight, kKerbHalfLength))};
    kerb.shapes.back().tag = "Kerb";
    kerb.position = glm::vec3(0.0f, RoadHeight(0.0f, kKerbZ) + 0.02f, kKerbZ);
    world.AddBody(kerb);
    const float kerbTop = kerb.position.y + kKerbHalfHeight;

    const Car car = AddCar(world, glm::vec3(0.0f, RoadHeight(0, 0) + kCarRestHeight, 0.0f));
    Simulate(world, 0.5f);
    for (const WheelId w : {car.wheels[2], car.wheels[3]}) world.SetMotorTorque(w, 500.0f);
    const glm::vec3 up = glm::normalize(glm::vec3(-kRiseX, 1.0f, -kRiseZ));
    int onKerb = 0, onRoadPastKerb = 0;
    for (int step = 0; step < 500; ++step) {
        world.Step(kDt);
        for (const WheelId w : car.wheels) {
            WheelHit hit;
            if (!world.GetGroundHit(w, hit)) continue;
            SCOPED_TRACE(testing::Message() << "step " << step << " z " << hit.point.z);
            const bool overKerb = std::fabs(hit.point.z - kKerbZ) < kKerbHalfLength - 0.05f;
            if (overKerb) {
                EXPECT_EQ(hit.tag, "Kerb");
                EXPECT_NEAR(hit.point.y, kerbTop, 1e-3f);
                ++onKerb;
            } else if (std::fabs(hit.point.z - kKerbZ) > kKerbHalfLength + 0.05f) {
                EXPECT_EQ(hit.tag, "Road");
                EXPECT_NEAR(hit.point.y, RoadHeight(hit.point.x, hit.point.z), 1e-3f);
                EXPECT_NEAR(glm::dot(hit.normal, up), 1.0f, 1e-4f);
                if (hit.point.z > kKerbZ) ++onRoadPastKerb;
            }
        }
    }
    EXPECT_GT(onKerb, 8) << "the car never drove over the kerb";
    EXPECT_GT(onRoadPastKerb, 8) << "the car never came back down onto the road";
}

TEST(WheelGroundCache, ASolidAddedOrMovedAndABodySlidUnderAStillWheelAreFeltAtOnce) {
    PhysicsWorld world;
    AddGround(world, {FlatMesh(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, 8, "Road")});
    const Car car = AddCar(world, glm::vec3(0.0f, kCarRestHeight, 0.0f));
    Simulate(world, 1.0f);
    const auto tagUnder = [&](WheelId w) {
        WheelHit hit;
        return world.GetGroundHit(w, hit) ? std::string(hit.tag) : std::string("(none)");
    };
    ASSERT_EQ(tagUnder(car.wheels[0]), "Road");
    const auto slab = [](const char* tag, glm::vec3 at, bool kinematic) {
        BodyDesc d;
        d.shapes = {ShapeDesc::Box(glm::vec3(0.3f, 0.05f, 0.3f))};
        d.shapes.back().tag = tag;
        d.position = at;
        d.kinematic = kinematic;
        d.mass = kinematic ? 10.0f : 0.0f;
        return d;
    };
    // Under the front-right and back-left wheels (attached at x +-0.8, z +-1.3).
    const BodyId kerb = world.AddBody(slab("Kerb", {0.8f, 0.05f, 1.3f}, false));
    world.Step(kDt);
    EXPECT_EQ(tagUnder(car.wheels[0]), "Kerb");
    EXPECT_EQ(tagUnder(car.wheels[1]), "Road");
    world.SetPose(kerb, glm::vec3(5.0f, 0.05f, 5.0f), glm::quat(1, 0, 0, 0));
    world.Step(kDt);
    EXPECT_EQ(tagUnder(car.wheels[0]), "Road");
    world.AddBody(slab("Plank", {-0.8f, 0.05f, -1.3f}, true));
    world.Step(kDt);
    EXPECT_EQ(tagUnder(car.wheels[3]), "Plank");
    EXPECT_EQ(tagUnder(car.wheels[2]), "Road");
}

}  // namespace
}  // namespace seabed::physics_test
