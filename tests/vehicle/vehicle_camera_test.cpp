/*
 * Checks how the chase camera passes the player's input on to the car and reacts to the car's
 * state. Most tests share one car with a camera aimed at it; they set the car's speed by hand,
 * call the camera as the controls would, let simulated time pass and read the fields of both. That
 * works because the car's own model is switched off after the first frame. The last test builds
 * two cars of its own to see control and camera move together from one to the other.
 */
#include "vehicle/vehicle_camera.hpp"

#include <gtest/gtest.h>

#include "platform/camera.hpp"
#include "vehicle/car_switch.hpp"
#include "vehicle/m_vehicle_controller.hpp"
#include "vehicle_fixture.hpp"

namespace seabed::test {
namespace {

struct ChaseCamera : ::testing::Test, TestWorld {
    // world belongs to the TestWorld base, so it already exists when this initialiser runs.
    CarParts car = BuildCar(world, {0, 1, 0});
    VehicleCamera* cam = nullptr;
    Camera* lens = nullptr;
    ChaseCamera() {
        car.root->AddComponent<M_VehicleController>();
        GameObject* o = world.CreateObject("MainCamera");
        // The object stays inactive until target is set, so the camera never wakes without a car
        // to follow.
        o->SetActive(false);
        lens = o->AddComponent<Camera>();
        cam = o->AddComponent<VehicleCamera>();
        cam->target = &car.root->transform();
        o->SetActive(true);
        Frames(1);
        // The model recomputes speed every step; tests set it by hand instead.
        car.vc->SetEnabled(false);
    }
};

TEST_F(ChaseCamera, NitroNeedsSpeed50AndGivesThreeBurstsOf8Seconds) {
    // Just under the threshold: the call is refused and costs none of the three charges.
    car.vc->speed = 49;
    cam->ActiveNitro();
    EXPECT_EQ(cam->nitroCount, 3);
    EXPECT_FALSE(car.vc->shift);
    for (int burst = 0; burst < 3; ++burst) {
        car.vc->speed = 60;
        cam->ActiveNitro();
        EXPECT_TRUE(car.vc->shift);
        EXPECT_FLOAT_EQ(car.vc->carSetting.carPower, 170);
        cam->ActiveNitro();  // ignored while the burst runs
        EXPECT_EQ(cam->nitroCount, 2 - burst);
        // 7.9 s and then 0.2 s more bracket the end of the burst at 8 s.
        Seconds(7.9);
        EXPECT_TRUE(cam->isShifting);
        Seconds(0.2);
        EXPECT_FALSE(cam->isShifting);
        EXPECT_FALSE(car.vc->shift);
        EXPECT_FLOAT_EQ(car.vc->carSetting.carPower, 120);
    }
    // Fast enough again, but the charges are gone, so the count stays at 0 and does not go
    // negative.
    car.vc->speed = 60;
    cam->ActiveNitro();
    EXPECT_EQ(cam->nitroCount, 0);
    EXPECT_FALSE(car.vc->shift);
}

TEST_F(ChaseCamera, RestCarAtMostEveryTwoSeconds) {
    car.root->transform().SetEulerAngles({0, 0, 170});  // upside down
    cam->RestCar();
    EXPECT_NEAR(car.root->transform().up().y, 1, 1e-4f);
    EXPECT_FLOAT_EQ(cam->restTime, 2);
    Seconds(1);
    car.root->transform().SetEulerAngles({0, 0, 170});
    cam->RestCar();
    EXPECT_LT(car.root->transform().up().y, 0);  // ignored
    // 2.1 s after the first reset. The refused call at 1 s did not restart the wait, or this one
    // would be refused too.
    Seconds(1.1);
    cam->RestCar();
    EXPECT_NEAR(car.root->transform().up().y, 1, 1e-4f);
}

// Three posts give four positions, because 0 is a stop of its own: 3 is followed by 0, not 1.
TEST_F(ChaseCamera, CameraSwitchCyclesThroughThePostsAndBack) {
    std::vector<Ref<Transform>> posts;
    for (int i = 0; i < 3; ++i) posts.emplace_back(&world.CreateObject("Post")->transform());
    cam->cameraSwitchView = posts;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        cam->CameraSwitch();
        seen.push_back(cam->Switch);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
    // With no posts left there is nothing to cycle to and Switch stays at 0.
    cam->cameraSwitchView.clear();
    cam->CameraSwitch();
    EXPECT_EQ(cam->Switch, 0);
}

TEST_F(ChaseCamera, FieldOfViewWidensWithSpeedUpTo90) {
    struct Case {
        float speed, fov;
    };
    // The figures fit 60 plus a tenth of the speed: 400 would give 100 and is held at 90. One
    // frame is enough to get there.
    for (const Case& c : {Case{0, 60}, Case{100, 70}, Case{400, 90}}) {
        car.vc->speed = c.speed;
        Frames(1);
        EXPECT_FLOAT_EQ(lens->fieldOfView, c.fov) << c.speed;
    }
}

TEST_F(ChaseCamera, PedalsGoThroughTheRulesLayer) {
    cam->CarAccelForward(1);
    EXPECT_EQ(car.vc->accelFwd, 1);
    cam->CarSteer(-1);
    EXPECT_FLOAT_EQ(car.root->GetComponent<M_VehicleController>()->steerInputUser, -0.5f);
    cam->CarHandBrake(true);
    EXPECT_TRUE(car.vc->brake);
}

TEST(CarSwitchTest, OnlyTheChosenCarTakesControlAndTheCamera) {
    TestWorld tw;
    CarParts a = BuildCar(tw.world, {0, 1, 0});
    CarParts b = BuildCar(tw.world, {5, 1, 0});
    GameObject* camObj = tw.world.CreateObject("Cam");
    VehicleCamera* cam = camObj->AddComponent<VehicleCamera>();
    // Starts away from 0 so that the reset by the car switch shows.
    cam->Switch = 2;
    CarSwitch* sw = tw.world.CreateObject("Switch")->AddComponent<CarSwitch>();
    sw->Cars = {&a.root->transform(), &b.root->transform()};
    sw->MyCamera = &camObj->transform();
    sw->CurrentCarActive(1);
    EXPECT_EQ(cam->target.Get(), &b.root->transform());
    EXPECT_EQ(cam->Switch, 0);
    // BuildCar hands out cars with activeControl already true, so the switch itself must have
    // taken it from the first car.
    EXPECT_FALSE(a.vc->activeControl);
    EXPECT_TRUE(b.vc->activeControl);
}

}  // namespace
}  // namespace seabed::test
