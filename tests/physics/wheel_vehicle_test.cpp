// A four-wheeled car on wheel colliders: resting, driving, braking, steering, leaving the ground
// and reading the surface under each wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.hpp"
#include "platform/log.hpp"

namespace seabed {
namespace {

using namespace physics_test;

// Gives each test a fresh world with a long road at y = 0, running to z = 500 so that a car driven
// hard for ten seconds stays on it. Quiet logging is shared by the whole process, which is why
// TearDown switches it back.
class CarTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetQuiet(true);
        ground_ = AddGround(world_, {FlatMesh(-50.0f, 50.0f, -100.0f, 500.0f, 0.0f, 30, "Road")});
    }
    void TearDown() override { log::SetQuiet(false); }

    // Takes the setter as a member pointer and applies it to the fixture's own world_. A car
    // placed in a test's local world needs its own loop.
    void SetAll(void (PhysicsWorld::*setter)(WheelId, float), const Car& car, float value) {
        for (WheelId w : car.wheels) (world_.*setter)(w, value);
    }

    PhysicsWorld world_;
    BodyId ground_;
};

// Game content tunes wheels far from the defaults (heavy wheels, soft springs, very steep grip);
// both must settle.
struct RestCase {
    const char* name;
    WheelDesc wheel;
    // Height of the body origin above the ground: depth of the attach point, hang of the wheel
    // centre, then wheel radius. With the default travel of 0.3 the hang is 0.15, giving 0.85; the
    // game wheel's 0.1 gives 0.8.
    float expectedHeight;
};

WheelDesc GameTunedWheel() {
    WheelDesc w;
    w.mass = 1000.0f;
    w.suspensionDistance = 0.2f;
    w.spring = 25000.0f;
    w.damper = 1500.0f;
    // Grip goes on rising after the extremum, from 1 at slip 2 to 5000 at slip 20, and the
    // stiffness of 200 multiplies that. A small change in slip can therefore mean a huge change in
    // force, which is what makes settling hard.
    w.forwardFriction = {2.0f, 1.0f, 20.0f, 5000.0f, 200.0f};
    w.sidewaysFriction = {0.2f, 1.0f, 2.0f, 7500.0f, 200.0f};
    return w;
}

TEST_F(CarTest, RestsOnItsSuspensionAtTheTargetHeight) {
    const RestCase cases[] = {
        {"defaults", WheelDesc{}, kCarRestHeight},
        // travel 0.2 at target 0.5: the wheel centre hangs 0.1 below the attach point.
        {"game tuned", GameTunedWheel(), 0.3f + 0.1f + 0.4f},
    };
    for (const RestCase& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        AddGround(world, {FlatMesh(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, 4, "Road")});
        // Starts 0.3 m too high, so the suspension has to absorb a landing before the car can
        // settle.
        const Car car = AddCar(world, glm::vec3(0.0f, c.expectedHeight + 0.3f, 0.0f), c.wheel);
        Simulate(world, 3.0f);
        // Tracks the extremes over 100 steps, or 2 s, since one sample could catch a bouncing car
        // just as it passes the right height.
        float low = 1e9f;
        float high = -1e9f;
        for (int i = 0; i < 100; ++i) {
            world.Step(kDt);
            const float y = world.GetPosition(car.body).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        // The target is where the loaded spring rests, not where an unloaded one would. If the
        // game wheel's 25000 spring sagged from there under 2943 N, it would drop 2943 / 25000 =
        // 0.12 m, far outside this tolerance.
        EXPECT_NEAR(world.GetPosition(car.body).y, c.expectedHeight, 0.03f);
        EXPECT_LT(high - low, 0.005f) << "still bouncing";
        EXPECT_LT(glm::length(world.GetLinearVelocity(car.body)), 0.05f);
        const glm::vec3 up = world.GetRotation(car.body) * glm::vec3(0, 1, 0);
        EXPECT_GT(up.y, 0.999f) << "tilted at rest";
        for (WheelId w : car.wheels) {
            EXPECT_TRUE(world.IsGrounded(w));
            // The attach points are symmetric about the centre of mass, so each wheel carries 1200
            // / 4 = 300 kg.
            EXPECT_NEAR(world.GetSprungMass(w), 300.0f, 1.0f);
            WheelHit hit;
            ASSERT_TRUE(world.GetGroundHit(w, hit));
            EXPECT_NEAR(hit.force, 300.0f * 9.81f, 60.0f);
        }
    }
}

TEST_F(CarTest, ReachesHighwaySpeedWithinTenSecondsAndTheWheelsRoll) {
    const Car car = AddCar(world_, glm::vec3(0.0f, kCarRestHeight, 0.0f));
    Simulate(world_, 1.0f);
    SetAll(&PhysicsWorld::SetMotorTorque, car, 600.0f);
    Simulate(world_, 10.0f);
    const float speed = ForwardSpeed(world_, car.body);
    // Four wheels at 600 N·m and 0.4 m radius push with at most 6000 N, or 5 m/s² on 1200 kg, so
    // 50 m/s is the ceiling after ten seconds. The margin below it covers spinning up the wheels
    // and other losses.
    EXPECT_GT(speed, 37.0f);
    const glm::vec3 v = world_.GetLinearVelocity(car.body);
    EXPECT_LT(std::fabs(v.x), 0.5f) << "drifted sideways";
    EXPECT_NEAR(world_.GetPosition(car.body).y, kCarRestHeight, 0.1f);
    // Rolling without much spin: wheel surface speed close to the car's.
    const float surface = world_.GetRpm(car.wheels[2]) * 2.0f * 3.14159265f / 60.0f * 0.4f;
    // At 37 m/s a wheel of this radius rolling without slip turns at 37 / 0.4 = 92.5 rad/s, about
    // 883 rpm.
    EXPECT_NEAR(surface, speed, 0.15f * speed);
    WheelHit hit;
    ASSERT_TRUE(world_.GetGroundHit(car.wheels[2], hit));
    EXPECT_GT(hit.forwardSlip, 0.0f) << "a driven wheel spins a little faster than it rolls";
    EXPECT_NEAR(hit.forwardDir.z, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.sidewaysDir.x, 1.0f, 1e-3f);
}

TEST_F(CarTest, BrakesToAStopAndHolds) {
    const Car car = AddCar(world_, glm::vec3(0.0f, kCarRestHeight, 0.0f));
    Simulate(world_, 1.0f);
    SetAll(&PhysicsWorld::SetMotorTorque, car, 500.0f);
    Simulate(world_, 3.0f);
    ASSERT_GT(ForwardSpeed(world_, car.body), 10.0f);
    // Controls stay set from step to step, so the motor has to be cleared or it would go on
    // working against the brakes.
    SetAll(&PhysicsWorld::SetMotorTorque, car, 0.0f);
    SetAll(&PhysicsWorld::SetBrakeTorque, car, 3000.0f);
    Simulate(world_, 4.0f);
    EXPECT_LT(glm::length(world_.GetLinearVelocity(car.body)), 0.05f);
    EXPECT_NEAR(world_.GetRpm(car.wheels[0]), 0.0f, 1.0f);
    const glm::vec3 stopped = world_.GetPosition(car.body);
    // Stopping is not enough: two more seconds with the brakes on show whether the car creeps.
    Simulate(world_, 2.0f);
    EXPECT_LT(glm::length(world_.GetPosition(car.body) - stopped), 0.02f);
    EXPECT_NEAR(world_.GetPosition(car.body).y, kCarRestHeight, 0.05f);
}

TEST_F(CarTest, BrakesHoldOnASlopeOnlyWhenStrongEnough) {
    // On 15 degrees each wheel carries about 760 N downhill: about 300 N·m at the brake.
    struct Case {
        float brake;
        bool holds;
    };
    // The slope pulls with 1200 * 9.81 * sin(15) = 3047 N. Brakes of 200 N·m resist with at most 4
    // * 200 / 0.4 = 2000 N, leaving 1047 N to move the car; 2000 N·m is well above the 300 needed
    // to hold.
    const Case cases[] = {{2000.0f, true}, {200.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.brake);
        PhysicsWorld world;
        const glm::quat tilt = glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0));
        BodyDesc slope;
        slope.rotation = tilt;
        slope.shapes.push_back(FlatMesh(-50.0f, 50.0f, -50.0f, 50.0f, 0.0f, 4, "Road"));
        world.AddBody(slope);
        const Car car = AddCar(world, glm::vec3(0.0f), {});
        // AddCar takes no rotation, so the car is turned to match the slope afterwards. Rotating
        // the offset as well measures the height along the slope's normal, which leaves every
        // wheel the same 0.05 m gap.
        world.SetPose(car.body, tilt * glm::vec3(0.0f, kCarRestHeight + 0.05f, 0.0f), tilt);
        for (WheelId w : car.wheels) world.SetBrakeTorque(w, c.brake);
        Simulate(world, 2.0f);
        const glm::vec3 settled = world.GetPosition(car.body);
        Simulate(world, 3.0f);
        // Measured from the pose after two seconds, so the small drop onto the slope does not
        // count. The weakly braked car is by then moving at about 1.7 m/s and covers roughly 9 m
        // in the next three seconds.
        const float drift = glm::length(world.GetPosition(car.body) - settled);
        if (c.holds) {
            EXPECT_LT(drift, 0.01f);
        } else {
            // Rolls down at g sin(15) less what the brakes take: about 0.87 m/s².
            EXPECT_GT(drift, 5.0f);
        }
    }
}

TEST_F(CarTest, PositiveSteerTurnsRight) {
    const Car car = AddCar(world_, glm::vec3(0.0f, kCarRestHeight, 0.0f));
    Simulate(world_, 1.0f);
    SetAll(&PhysicsWorld::SetMotorTorque, car, 300.0f);
    Simulate(world_, 2.0f);
    world_.SetSteerAngle(car.wheels[0], 15.0f);
    world_.SetSteerAngle(car.wheels[1], 15.0f);
    for (WheelId w : car.wheels) world_.SetMotorTorque(w, 100.0f);
    Simulate(world_, 2.0f);
    const glm::vec3 forward = world_.GetRotation(car.body) * glm::vec3(0, 0, 1);
    // Heading swung from +Z towards +X (right); the car did not roll over.
    EXPECT_GT(forward.x, 0.3f);
    EXPECT_GT(world_.GetPosition(car.body).x, 1.0f);
    EXPECT_GT((world_.GetRotation(car.body) * glm::vec3(0, 1, 0)).y, 0.95f);
    glm::vec3 position;
    glm::quat rotation;
    world_.GetWorldPose(car.wheels[0], position, rotation);
    // The visual is steered about the body's up axis (spin turns it about its own axle).
    const glm::vec3 axle = rotation * glm::vec3(1, 0, 0);
    const glm::vec3 bodyRight = world_.GetRotation(car.body) * glm::vec3(1, 0, 0);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN,
    // hence the clamp. The angle has no sign; the heading checks above settle the direction.
    EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(axle, bodyRight), -1.0f, 1.0f))), 15.0f,
                0.5f);
}

TEST_F(CarTest, WheelsInTheAirAreNotGroundedAndVisualsHangAtFullTravel) {
    const Car car = AddCar(world_, glm::vec3(0.0f, 20.0f, 0.0f));
    world_.Step(kDt);
    for (WheelId w : car.wheels) {
        EXPECT_FALSE(world_.IsGrounded(w));
        WheelHit hit;
        EXPECT_FALSE(world_.GetGroundHit(w, hit));
        glm::vec3 position;
        glm::quat rotation;
        world_.GetWorldPose(w, position, rotation);
        // The attach point is 0.3 below the origin, and with nothing to push it up the wheel hangs
        // a further 0.3, the whole default travel.
        EXPECT_NEAR(position.y, world_.GetPosition(car.body).y - 0.3f - 0.3f, 1e-3f);
    }
    // A free wheel under torque spins up; on landing it grips again.
    world_.SetMotorTorque(car.wheels[0], 100.0f);
    world_.Step(kDt);
    EXPECT_GT(world_.GetRpm(car.wheels[0]), 0.0f);
}

TEST_F(CarTest, GroundHitReportsTheSurfaceTagUnderEachWheel) {
    // Uses its own world because the fixture's road already lies at y = 0 under the whole area and
    // would compete with these two meshes for the hit.
    PhysicsWorld world;
    // Road on the left half (x < 0), grass on the right, one static body.
    AddGround(world, {FlatMesh(-20.0f, 0.0f, -20.0f, 20.0f, 0.0f, 2, "Road"),
                      FlatMesh(0.0f, 20.0f, -20.0f, 20.0f, 0.0f, 2, "Grass")});
    const Car car = AddCar(world, glm::vec3(0.0f, kCarRestHeight, 0.0f));
    Simulate(world, 0.5f);
    WheelHit right;
    WheelHit left;
    ASSERT_TRUE(world.GetGroundHit(car.wheels[0], right));
    ASSERT_TRUE(world.GetGroundHit(car.wheels[1], left));
    EXPECT_EQ(right.tag, "Grass");
    EXPECT_EQ(left.tag, "Road");
    // Both meshes belong to one body, so the collider matches and only the shape tells the two
    // surfaces apart.
    EXPECT_EQ(right.collider, left.collider);
    EXPECT_NE(right.shape, left.shape);
    EXPECT_NEAR(right.normal.y, 1.0f, 1e-4f);
}

TEST_F(CarTest, WheelsOfADisabledBodyDoNothing) {
    const Car car = AddCar(world_, glm::vec3(0.0f, kCarRestHeight, 0.0f));
    Simulate(world_, 1.0f);
    world_.SetEnabled(car.body, false);
    // Torque set while the body is disabled is stored without moving it. It takes effect once the
    // body is enabled again, which the final speed check relies on.
    SetAll(&PhysicsWorld::SetMotorTorque, car, 600.0f);
    const glm::vec3 before = world_.GetPosition(car.body);
    Simulate(world_, 1.0f);
    // Exact equality is intended: a disabled body must not be moved at all, not even by rounding.
    EXPECT_EQ(world_.GetPosition(car.body), before);
    for (WheelId w : car.wheels) EXPECT_FALSE(world_.IsGrounded(w));
    world_.SetEnabled(car.body, true);
    Simulate(world_, 1.0f);
    EXPECT_TRUE(world_.IsGrounded(car.wheels[0]));
    EXPECT_GT(ForwardSpeed(world_, car.body), 1.0f);
}

TEST_F(CarTest, RemovingTheBodyRemovesItsWheels) {
    const Car car = AddCar(world_, glm::vec3(0.0f, kCarRestHeight, 0.0f));
    world_.RemoveBody(car.body);
    for (WheelId w : car.wheels) EXPECT_FALSE(world_.IsValid(w));
    // Stale ids are refused, not reused for the next car.
    const Car next = AddCar(world_, glm::vec3(5.0f, kCarRestHeight, 0.0f));
    EXPECT_FALSE(world_.IsValid(car.wheels[0]));
    EXPECT_TRUE(world_.IsValid(next.wheels[0]));
    // Writing through a stale id must change nothing. Reading the new car's wheel would expose a
    // write that landed in storage reused from the old one.
    world_.SetMotorTorque(car.wheels[0], 100.0f);
    EXPECT_EQ(world_.GetMotorTorque(next.wheels[0]), 0.0f);
}

// A vehicle hands its controls over every step in one call: a value that is not finite keeps
// the last good one, a negative brake holds nothing, and a curve is checked when handed over
// and left as it was when not.
TEST_F(CarTest, WheelControlsKeepTheLastGoodValueAndCheckTheCurvesHandedOver) {
    const Car car = AddCar(world_, glm::vec3(0.0f, kCarRestHeight, 0.0f));
    const WheelId w = car.wheels[0];
    // Copied before any control is set, to show later that passing a null curve leaves this one
    // alone.
    const WheelFrictionCurve sideways = world_.GetWheelDesc(w).sidewaysFriction;
    WheelFrictionCurve grippy = WheelFrictionCurve::ForwardDefault();
    grippy.stiffness = 3.0f;
    PhysicsWorld::WheelControls good{250.0f, 40.0f, 12.0f, &grippy, nullptr};
    world_.SetWheelControls(w, good);
    EXPECT_EQ(world_.GetMotorTorque(w), 250.0f);
    EXPECT_EQ(world_.GetBrakeTorque(w), 40.0f);
    EXPECT_EQ(world_.GetSteerAngle(w), 12.0f);
    EXPECT_EQ(world_.GetWheelDesc(w).forwardFriction, grippy);
    EXPECT_EQ(world_.GetWheelDesc(w).sidewaysFriction, sideways);

    WheelFrictionCurve broken = grippy;
    broken.stiffness = -1.0f;
    PhysicsWorld::WheelControls bad{NAN, -5.0f, INFINITY, &broken, &broken};
    world_.SetWheelControls(w, bad);
    // NaN torque and infinite steer are dropped in favour of 250 and 12, but -5 is a finite brake
    // value, so it becomes 0 and does not fall back to the earlier 40.
    EXPECT_EQ(world_.GetMotorTorque(w), 250.0f);
    EXPECT_EQ(world_.GetBrakeTorque(w), 0.0f);
    EXPECT_EQ(world_.GetSteerAngle(w), 12.0f);
    EXPECT_EQ(world_.GetWheelDesc(w).forwardFriction.stiffness, 0.0f);
    EXPECT_EQ(world_.GetWheelDesc(w).sidewaysFriction.stiffness, 0.0f);
    // With both stiffnesses at zero the tyres on this wheel have no grip to give, and the step
    // must still produce finite numbers.
    Simulate(world_, 0.2f);  // and the car still steps
    EXPECT_TRUE(std::isfinite(world_.GetPosition(car.body).y));
}

}  // namespace
}  // namespace seabed
