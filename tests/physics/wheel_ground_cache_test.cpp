// The suspension rays answer from the static triangles and solids each wheel gathered around
// its last ray. Driving across a tilted mesh of small triangles (edges crossed every few
// steps) every hit must still lie on the surface with its normal, and a kerb laid on the road
// (a box, nearer than the road) must be felt, then the road again past it. What changes under
// a wheel standing still (a static solid added or moved, a moving body slid in) is felt at the
// next step, and so is a road swapped for another. Over rough ground, a wall and a mesh turned out
// of the world's axes, with the car at any tilt, every wheel's hit is the one a ray cast through
// the world finds.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <random>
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
    const BodyId road = AddGround(world, {FlatMesh(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, 8, "Road")});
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
    // The road swapped for one a little higher, triangle for triangle where the old one lay:
    // the wheels stand on the new triangles, not on what was gathered from the old ones.
    world.RemoveBody(road);
    AddGround(world, {FlatMesh(-20.0f, 20.0f, -20.0f, 20.0f, 0.1f, 8, "Raised")});
    world.Step(kDt);
    WheelHit hit;
    ASSERT_TRUE(world.GetGroundHit(car.wheels[2], hit));
    EXPECT_EQ(hit.tag, "Raised");
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-4f);
}

TEST(WheelGroundCache, EveryHitIsTheWorldCastsOverRoughGroundAWallAndATurnedMeshAtAnyTilt) {
    PhysicsWorld world;
    ShapeDesc rough = FlatMesh(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, 40, "Rough");
    for (glm::vec3& v : rough.vertices) {
        v.y = 0.4f * std::sin(0.7f * v.x) * std::cos(0.5f * v.z) + (v.x > 5.0f ? 1.5f : 0.0f);
    }
    ShapeDesc wall = FlatMesh(-1.0f, 2.0f, -20.0f, 20.0f, 0.0f, 6, "Wall");
    for (glm::vec3& v : wall.vertices) v = glm::vec3(-5.0f, v.x, v.z);  // upright at x = -5
    AddGround(world, {rough, wall});
    BodyDesc ramp;
    ramp.shapes = {FlatMesh(-4.0f, 4.0f, -4.0f, 4.0f, 0.0f, 6, "Ramp")};
    ramp.position = glm::vec3(-12.0f, 1.0f, 10.0f);
    ramp.rotation = glm::angleAxis(0.5f, glm::normalize(glm::vec3(1.0f, 0.2f, 0.6f)));
    world.AddBody(ramp);

    constexpr int kCarLayer = 8;
    const Car car = AddCar(world, glm::vec3(0.0f, 3.0f, 0.0f), {}, kCarLayer);
    const WheelDesc wheel;  // AddCar's, but for the radius
    const float reach = wheel.suspensionDistance + 0.4f;
    const glm::vec3 attach[4] = {
        {0.8f, -0.3f, 1.3f}, {-0.8f, -0.3f, 1.3f}, {0.8f, -0.3f, -1.3f}, {-0.8f, -0.3f, -1.3f}};

    std::mt19937 random(7);
    const auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    glm::vec3 position(0.0f, 1.0f, 0.0f);
    int hits = 0;
    for (int step = 0; step < 3000; ++step) {
        // Mostly small moves, which keep each wheel's gathered ground; now and then a jump.
        if (step % 50 == 0) {
            position = glm::vec3(uniform(-17.0f, 17.0f), 0.0f, uniform(-17.0f, 17.0f));
        } else {
            position += glm::vec3(uniform(-0.3f, 0.3f), 0.0f, uniform(-0.3f, 0.3f));
        }
        position.y = uniform(0.3f, 2.2f);
        const float tilt = step % 7 == 0 ? 1.4f : 0.6f;
        const glm::quat rotation = glm::angleAxis(uniform(-3.2f, 3.2f), glm::vec3(0, 1, 0)) *
                                   glm::angleAxis(uniform(-tilt, tilt), glm::vec3(1, 0, 0)) *
                                   glm::angleAxis(uniform(-tilt, tilt), glm::vec3(0, 0, 1));
        world.SetPose(car.body, position, rotation);
        world.SetLinearVelocity(car.body, glm::vec3(0.0f));
        world.Step(kDt);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << step << " wheel " << i);
            RaycastHit expected;
            const bool grounded = world.Raycast(position + rotation * attach[i],
                                                rotation * glm::vec3(0.0f, -1.0f, 0.0f), reach,
                                                ~(1u << kCarLayer), expected);
            WheelHit hit;
            ASSERT_EQ(world.GetGroundHit(car.wheels[i], hit), grounded);
            if (!grounded) continue;
            ++hits;
            ASSERT_EQ(hit.tag, expected.tag);
            ASSERT_NEAR(glm::distance(hit.point, expected.point), 0.0f, 1e-4f);
            ASSERT_NEAR(glm::dot(hit.normal, expected.normal), 1.0f, 1e-5f);
        }
    }
    EXPECT_GT(hits, 1500) << "too few wheels touched anything to tell";
}

}  // namespace
}  // namespace seabed::physics_test
