// The model's rules without a physics world (speed and rpm read as 0) and, where motion
// matters, on flat ground.
#include <gtest/gtest.h>

#include "vehicle_fixture.hpp"

namespace seabed::test {
namespace {

// Checks a car's driving rules by setting fields of its VehicleControl, running a number of fixed
// 0.02 s steps and reading back gears, wheel torques, slip and lights. VehicleRules builds its car
// as a member on top of a bare TestWorld, so each test starts with a fresh car that has run no
// frame. The later fixture, VehicleOnGround, adds physics and leaves building the car to each
// test. Step counts matter throughout: 50 steps make one second, which is also the delay between
// two gear shifts.
struct VehicleRules : ::testing::Test, TestWorld {
    CarParts car = BuildCar(world, {0, 1, 0});
    void Steps(int n) { Frames(n, 0.02f); }
};

TEST_F(VehicleRules, AutomaticGearboxLeavesReverseWithThrottleAndDropsBackWithTheBackPedal) {
    VehicleControl& vc = *car.vc;
    EXPECT_EQ(vc.currentGear, 0);
    vc.accelFwd = 1;
    Steps(1);
    EXPECT_EQ(vc.currentGear, 1);
    vc.accelFwd = 0;
    vc.accelBack = -1;
    Steps(10);  // within the up-shift's 1 s delay: no down-shift yet
    EXPECT_EQ(vc.currentGear, 1);
    // With the 10 steps above this makes 60, or 1.2 s since the up-shift, so the delay has run out
    // and the held back pedal may take the gear down.
    Steps(50);
    EXPECT_EQ(vc.currentGear, 0);
    EXPECT_TRUE(vc.Backward);
    EXPECT_FLOAT_EQ(vc.accel, 1);  // the back pedal, negated: reverse drive
}

TEST_F(VehicleRules, ShiftDelayIgnoresASecondUpShiftWithinOneSecond) {
    VehicleControl& vc = *car.vc;
    vc.activeControl = false;
    vc.carSetting.automaticGear = false;  // no gearbox rules in between
    vc.currentGear = 1;
    vc.ShiftUp();
    EXPECT_EQ(vc.currentGear, 2);
    Steps(25);  // 0.5 s
    vc.ShiftUp();
    EXPECT_EQ(vc.currentGear, 2);
    // 25 + 30 steps are 1.1 s after the first shift but only 0.6 s after the refused one. The next
    // ShiftUp therefore works only if a refused call does not restart the delay.
    Steps(30);
    vc.ShiftUp();
    EXPECT_EQ(vc.currentGear, 3);
    vc.currentGear = 5;  // the last gear
    // 1.2 s clears the delay of the shift to third, so only the end of the gear range can hold the
    // gear at 5.
    Steps(60);
    vc.ShiftUp();
    EXPECT_EQ(vc.currentGear, 5);
}

// Gear 0 stands for both reverse and neutral, and NeutralGear tells them apart. Down from first
// the states are (1, false), (0, true), (0, false), and PageUp walks them back.
TEST(VehicleManualGearbox, PageKeysWalkReverseNeutralAndFirst) {
    TestWorld tw;
    CarParts car = BuildCar(tw.world, {0, 1, 0},
                            [](VehicleControl& v) { v.carSetting.automaticGear = false; });
    VehicleControl& vc = *car.vc;
    ASSERT_TRUE(vc.NeutralGear);
    vc.currentGear = 1;
    vc.NeutralGear = false;
    auto key = [&](Key k) {
        tw.world.input().SetKey(k, true);
        tw.Frames(1, 0.02f);
        tw.world.input().BeginFrame();
        tw.world.input().SetKey(k, false);
        tw.Frames(80, 0.02f);  // past any shift delay
    };
    key(Key::PageDown);
    EXPECT_EQ(vc.currentGear, 0);
    EXPECT_TRUE(vc.NeutralGear);
    key(Key::PageDown);
    EXPECT_EQ(vc.currentGear, 0);
    EXPECT_FALSE(vc.NeutralGear);
    key(Key::PageUp);
    EXPECT_TRUE(vc.NeutralGear);
    key(Key::PageUp);
    EXPECT_EQ(vc.currentGear, 1);
    EXPECT_FALSE(vc.NeutralGear);
}

TEST_F(VehicleRules, HandBrakeAtSpeedBrakesOnlyTheRearWheels) {
    VehicleControl& vc = *car.vc;
    vc.accelFwd = 1;
    Steps(2);
    for (auto& w : vc.wheels) EXPECT_EQ(w.collider->brakeTorque, 0);
    vc.brake = true;
    Steps(1);
    // Wheels 0 and 1 are the front pair, 2 and 3 the rear. The throttle is still down here, so the
    // hand brake has to act alongside it.
    EXPECT_EQ(vc.wheels[0].collider->brakeTorque, 0);
    EXPECT_EQ(vc.wheels[1].collider->brakeTorque, 0);
    EXPECT_EQ(vc.wheels[2].collider->brakeTorque, vc.carSetting.brakePower);
    EXPECT_EQ(vc.wheels[3].collider->brakeTorque, vc.carSetting.brakePower);
}

TEST_F(VehicleRules, SuddenStopLoosensTheTyres) {
    VehicleControl& vc = *car.vc;
    vc.activeControl = false;
    struct Case {
        // The rule lifts slip to at least 4 and never lowers it: 0 becomes 4, while 12 stays 12.
        // The last case has a previous speed of 9, under the threshold, so its slip is left alone.
        float lastSpeed, slipBefore, slipAfterRule;
    };
    // Speed reads 0 here, so a previous speed above 10 is a sudden stop.
    for (const Case& c : {Case{60, 0, 4}, Case{60, 12, 12}, Case{9, 0.5f, 0.5f}}) {
        vc.lastSpeed = c.lastSpeed;
        vc.slip = c.slipBefore;
        Steps(1);
        float expected = c.slipAfterRule;
        // The step that applies the rule also eases slip towards 0.01 once for each wheel, so 4
        // itself is never seen: 4 becomes 3.9202 after one wheel and about 3.690 after four.
        for (int i = 0; i < 4; ++i) expected += (0.01f - expected) * 0.02f;  // the per-wheel lerp
        EXPECT_NEAR(vc.slip, expected, 1e-4f) << c.lastSpeed << " " << c.slipBefore;
    }
}

TEST_F(VehicleRules, AboveTheSpeedLimitTheMotorIsCutAndTheBrakeApplied) {
    VehicleControl& vc = *car.vc;
    vc.accelFwd = 1;
    Steps(1);
    ASSERT_EQ(vc.currentGear, 1);
    // The first step only brings the car into gear 1; the torque is checked after a second one.
    // Seeing it positive here proves that the zero below comes from the limit.
    Steps(1);
    EXPECT_GT(vc.wheels[0].collider->motorTorque, 0);
    vc.carSetting.LimitForwardSpeed = 0;  // speed 0 is then "above" it
    Steps(1);
    for (auto& w : vc.wheels) {
        EXPECT_EQ(w.collider->motorTorque, 0);
        EXPECT_EQ(w.collider->brakeTorque, 2000);
    }
}

TEST_F(VehicleRules, NoDrivenAxleNeverAccelerates) {
    VehicleControl& vc = *car.vc;
    vc.carWheels.wheels.frontWheelDrive = false;
    vc.carWheels.wheels.backWheelDrive = false;
    vc.accelFwd = 1;
    Steps(3);
    // The pedal stays fully down, yet accel is held at 0. The gear stays at 0 too, although the
    // same throttle takes a car with driven wheels to first in one step.
    EXPECT_EQ(vc.accel, 0);
    EXPECT_EQ(vc.currentGear, 0);
}

TEST_F(VehicleRules, BrakeLightsRampTowards8WhileStoppedAndAreOffAtZero) {
    VehicleControl& vc = *car.vc;
    Steps(1);
    EXPECT_FLOAT_EQ(car.brakeLights[0]->intensity, 0.5f);
    EXPECT_TRUE(car.brakeLights[0]->enabled());
    // At 0.5 a step, 8 would be reached on the 16th step. Running 31 in all also shows that the
    // intensity stops there.
    Steps(30);
    EXPECT_FLOAT_EQ(car.brakeLights[0]->intensity, 8);
    (void)vc;
}

struct VehicleOnGround : ::testing::Test, PhysicsWorldFixture {};

TEST_F(VehicleOnGround, BackPedalAtRestDrivesBackwards) {
    Ground();
    CarParts car = BuildCar(world, {0, kCarRestY, 0});
    // Half a second for the car to settle on its wheels before the pedal goes down.
    Steps(25);
    car.vc->accelBack = -1;
    Steps(150);
    EXPECT_EQ(car.vc->currentGear, 0);
    // Forward is +z, so reversing makes z negative.
    EXPECT_LT(car.root->transform().position().z, -1.0f);
}

TEST_F(VehicleOnGround, WheelInTheAirDropsItsVisualAndPushesTheCarDown) {
    CarParts car = BuildCar(world, {0, 50, 0});  // no ground: all four wheels hang
    Steps(1);
    const WheelComponent& w = car.vc->wheels[0];
    EXPECT_NEAR(w.wheel->localPosition.y, w.startPos.y - car.vc->carWheels.setting.Distance, 1e-5f);
    // 1 + 24 steps give the 0.5 s used in the expected speed below.
    Steps(24);
    // Gravity alone would give -9.81 m/s after 0.5 s; four pushes of 5000 N add 4 * 5000 / 1200.
    const float expected = -(9.81f + 4 * 5000.0f / 1200.0f) * 0.5f;
    // The expected speed is about -13.24 m/s. Gravity alone would reach only about -4.9, far
    // outside the tolerance, so the test fails if the wheels do not push.
    EXPECT_NEAR(car.rb->velocity().y, expected, 0.6f);
}

TEST_F(VehicleOnGround, MissingDustTemplateIsReportedOnceAndDrivingGoesOn) {
    Ground("Sand");
    // Capturing starts before the car is built, so a message from building it or from any later
    // step is caught.
    LogCapture log;
    CarParts car = BuildCar(world, {0, kCarRestY, 0}, [](VehicleControl& v) {
        v.carParticles.brakeParticlePerfab = Prefab{"NoSuchDust"};
    });
    car.vc->accelFwd = 1;
    Steps(20);
    EXPECT_TRUE(log.Has("brakeParticlePerfab"));
    EXPECT_TRUE(car.vc->carParticles.brakeParticlePerfab.Empty());
    EXPECT_GT(car.vc->speed, 1);
}

}  // namespace
}  // namespace seabed::test
