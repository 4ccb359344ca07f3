#include <gtest/gtest.h>

#include "vehicle_fixture.hpp"

namespace seabed::test {
namespace {

struct VehicleDrive : ::testing::Test, PhysicsWorldFixture {};

TEST_F(VehicleDrive, SettlesOnItsWheelsAndReachesSpeed100WithFullPedal) {
    Ground();
    CarParts car = BuildCar(world, {0, kCarRestY, 0});
    Steps(50);
    EXPECT_LT(car.vc->speed, 1.0f);
    for (auto& w : car.vc->wheels) EXPECT_TRUE(w.collider->isGrounded());
    car.vc->accelFwd = 1;
    int steps = 0;
    while (car.vc->speed < 100 && steps < 500) {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(steps, 500) << "speed " << car.vc->speed;
    EXPECT_GE(car.vc->currentGear, 2);
    EXPECT_NEAR(car.root->transform().up().y, 1.0f, 0.05f);
}

TEST_F(VehicleDrive, WheelCollidersAreBuiltAsChildrenNamedAfterTheVisuals) {
    Ground();
    CarParts car = BuildCar(world, {0, kCarRestY, 0});
    ASSERT_TRUE(car.vc->ready());
    EXPECT_EQ(car.vc->wheels[0].collider->gameObject().name, "Wheel_frontRightWheelCollider");
    EXPECT_EQ(car.vc->wheels[3].collider->gameObject().name, "Wheel_backLeftWheelCollider");
    EXPECT_EQ(car.vc->wheels[0].maxSteer, 25);
    EXPECT_EQ(car.vc->wheels[2].maxSteer, 0);
    EXPECT_EQ(car.vc->controlMode, ControlMode::touch);
    EXPECT_FALSE(car.vc->NeutralGear);  // automatic gearbox
    EXPECT_FLOAT_EQ(car.vc->wheels[0].collider->suspensionSpring.spring, 60000);
    EXPECT_FLOAT_EQ(car.vc->wheels[0].collider->forwardFriction.extremumSlip, 2);
    EXPECT_FLOAT_EQ(car.vc->wheels[0].collider->sidewaysFriction.asymptoteSlip, 2);
}

TEST_F(VehicleDrive, MissingRequiredPartIsReportedAndTheVehicleStaysIdle) {
    Ground();
    for (const char* part : {"frontLeft", "rigidbody", "IdleEngine"}) {
        LogCapture log;
        CarParts car = BuildCar(
            world, {0, kCarRestY, 0}, [](VehicleControl&) {}, part);
        EXPECT_FALSE(car.vc->ready()) << part;
        EXPECT_FALSE(car.vc->enabled()) << part;
        EXPECT_TRUE(log.Has("TestCar")) << part;
        EXPECT_TRUE(log.Has(part == std::string("rigidbody") ? "Rigidbody" : part)) << part;
        car.vc->accelFwd = 1;
        Steps(5);  // never crashes in the physics step
        world.Destroy(car.root);
        Steps(1);
    }
}

}  // namespace
}  // namespace seabed::test
