#include "outside/car/car_package.hpp"

#include <gtest/gtest.h>

#include "outside/car/nitro_flame.hpp"
#include "platform/ui.hpp"
#include "session_fixture.hpp"
#include "vehicle/vehicle_control.hpp"

namespace seabed::test {
namespace {

TEST(CarPackage, TiltSteersAroundTheCentreTakenDuringTheCountdownWithADeadZone) {
    Session s;
    s.prefs().SetInt(keys::Controls, 1);  // tilt steering, as the settings store it
    s.Load(0);
    s.world().input().SetAcceleration({0.3f, 0, -0.95f});  // held tilted while lights count
    s.Seconds(4);
    KIV_CarController* car = s.gm().vehicleObj->GetComponent<KIV_CarController>();
    EXPECT_NEAR(car->tiltCentre(), 0.3f, 1e-4f);
    EXPECT_NEAR(car->steerInput, 0, 1e-3f);
    s.world().input().SetAcceleration({0.33f, 0, -0.95f});  // inside the dead zone
    s.Seconds(1);
    EXPECT_NEAR(car->steerInput, 0, 1e-3f);
    s.world().input().SetAcceleration({0.6f, 0, -0.8f});
    s.Frames(1);
    const float early = car->steerInput;
    s.Seconds(2);
    const float settled = (0.3f - KIV_Settings::tiltDeadZone) * KIV_Settings::tiltSensitivity;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, settled * 0.5f);  // smoothed, not at once
    EXPECT_NEAR(car->steerInput, settled, 0.01f);
    s.world().input().SetAcceleration({-0.9f, 0, -0.5f});
    s.Seconds(2);
    EXPECT_NEAR(car->steerInput, -1, 0.01f);
}

TEST(CarPackage, ACalibratedCentreHoldsFromTheFirstFrameInsteadOfTheCountdownsAverage) {
    Session s;
    s.prefs().SetInt(keys::Controls, 1);      // tilt steering, as the settings store it
    s.prefs().SetInt(keys::TiltCentre, 300);  // calibrated held tilted 0.3 g to the right
    s.prefs().SetInt(keys::TiltSensitivity, 5);
    s.world().input().SetAcceleration({0.0f, 0, -1.0f});  // held level during the countdown
    s.Load(0);
    s.Frames(1);
    KIV_CarController* car = s.gm().vehicleObj->GetComponent<KIV_CarController>();
    EXPECT_NEAR(car->tiltCentre(), 0.3f, 1e-6f);
    s.Seconds(4);
    EXPECT_NEAR(car->tiltCentre(), 0.3f, 1e-6f);
    // Level is now 0.3 g to the left of straight ahead: full left at the top sensitivity.
    EXPECT_NEAR(car->steerInput, -1, 0.01f);
    s.world().input().SetAcceleration({0.3f, 0, -0.95f});
    s.Seconds(2);
    EXPECT_NEAR(car->steerInput, 0, 1e-3f);
}

TEST(CarPackage, AutoGasDrivesFromGoAndBrakingStillStopsTheCar) {
    Session s;
    s.prefs().SetInt(keys::AutoAccelerate, 1);
    s.Load(1, 0);
    KIV_CarController* car = s.gm().vehicleObj->GetComponent<KIV_CarController>();
    s.Seconds(3);
    EXPECT_FLOAT_EQ(car->throttleInput, 0);  // the lights still count down
    EXPECT_LT(car->speed(), 0.5f);
    s.Seconds(4);
    EXPECT_FLOAT_EQ(car->throttleInput, 1);
    const float cruising = car->speed();
    EXPECT_GT(cruising, 5);
    KIV_UIButton::Find(KIV_ButtonType::Brake)->pressed = true;
    s.Seconds(1.5);
    EXPECT_LT(car->speed(), cruising - 4);
    EXPECT_LE(car->vehicle()->accelFwd, 0.0f);
    KIV_UIButton::Find(KIV_ButtonType::Brake)->pressed = false;
    s.gm().Pause();
    s.Frames(2);
    s.gm().Resume();
    s.Frames(1);
    EXPECT_FLOAT_EQ(car->throttleInput, 1);
    KIV_Settings::autoAccelerate = false;  // the next session reads its own store again
}

TEST(CarPackage, ButtonsDriveThePlayersCar) {
    Session s;
    s.Load(1, 4);
    s.Seconds(4);
    KIV_CarController* car = s.gm().vehicleObj->GetComponent<KIV_CarController>();
    KIV_UIButton::Find(KIV_ButtonType::Right)->pressed = true;
    KIV_UIButton::Find(KIV_ButtonType::Gas)->pressed = true;
    s.Seconds(1);
    EXPECT_FLOAT_EQ(car->steerInput, 1);
    EXPECT_FLOAT_EQ(car->throttleInput, 1);
    EXPECT_GT(car->speed(), 3);
}

TEST(CarPackage, SteeringWheelTurnsWithTheFingerAndSpringsBack) {
    Session s;
    World& w = s.world();
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* wheelObj = w.CreateObject("Wheel", &canvas->transform());
    UiRect* r = wheelObj->AddComponent<UiRect>();
    r->sizeDelta = {260, 260};
    KIV_SteeringWheel* wheel = wheelObj->AddComponent<KIV_SteeringWheel>();
    const Vec2 centre = r->WorldRect().center();
    const float scale = 720.0f / static_cast<float>(w.app().screenHeight);
    auto px = [&](Vec2 canvasPoint) { return canvasPoint / scale; };
    w.input().TouchDown(1, px(centre + Vec2(100, 0)));
    s.Frame();
    w.input().TouchMove(1, px(centre + Vec2(0, -100)));  // a quarter turn clockwise
    s.Frame();
    EXPECT_NEAR(wheel->angle, 90, 0.5f);
    EXPECT_NEAR(wheel->steer(), 0.5f, 0.01f);
    w.input().TouchUp(1, px(centre + Vec2(0, -100)));
    s.Frame();
    s.Seconds(0.5);
    EXPECT_NEAR(wheel->angle, 0, 0.5f);
}

TEST(CarPackage, TheDrivingPanelShowsTheSteeringOfTheChosenScheme) {
    struct Scheme {
        int stored;  // "Controls": 0 buttons, 1 tilt, 2 wheel
        bool buttonsShown, wheelShown;
    };
    for (const Scheme c :
         {Scheme{0, true, false}, Scheme{2, false, true}, Scheme{1, false, false}}) {
        Session s;
        s.prefs().SetInt(keys::Controls, c.stored);
        s.Load(0);
        s.Seconds(4);
        EXPECT_EQ(s.world().Find("LeftButton") != nullptr, c.buttonsShown);
        EXPECT_EQ(s.world().Find("RightButton") != nullptr, c.buttonsShown);
        EXPECT_EQ(s.world().Find("SteeringWheel") != nullptr, c.wheelShown);
        EXPECT_TRUE(s.world().Find("GasButton"));
        EXPECT_TRUE(s.world().Find("NitroButton"));
    }
    KIV_Settings::useTiltSteering = KIV_Settings::useSteeringWheel = false;
}

// The chase camera rides along with the car: flat out and under nitro it stays close behind
// instead of dropping back with the speed, and it closes in as nitro widens the view.
TEST(CarPackage, UnderNitroTheExhaustFlamesAndTheChaseCameraClosesInInsteadOfDroppingBack) {
    Session s;
    s.Load(1, 4);
    s.Seconds(4);
    KIV_CarController* car = s.gm().vehicleObj->GetComponent<KIV_CarController>();
    KIV_Camera* camera = s.gm().kIV_Camera.Get();
    ASSERT_TRUE(camera);
    const auto gap = [&] {
        const Vec3 d = camera->transform().position() - car->transform().position();
        return glm::length(Vec3(d.x, 0, d.z));
    };
    KIV_UIButton::Find(KIV_ButtonType::Gas)->pressed = true;
    s.Seconds(3);
    const float cruising = gap();
    EXPECT_GT(car->speed(), 15);
    EXPECT_NEAR(cruising, camera->distance, 1.0f);
    KIV_UIButton::Find(KIV_ButtonType::Nitro)->pressed = true;
    s.Seconds(1.5);
    EXPECT_TRUE(car->isNitroActive());
    EXPECT_LT(gap(), cruising - 0.5f);
    EXPECT_GE(gap(), camera->distance * camera->closestShare - 0.5f);
    // The exhaust flame burns with the nitro and goes out with it (this world is headless, so
    // the emitter holds no particles: nothing would draw them).
    const ParticleSystem* flame = car->GetComponent<NitroFlame>()->flame.Get();
    ASSERT_TRUE(flame);
    EXPECT_TRUE(flame->isEmitting());
    EXPECT_EQ(flame->particleCount(), 0);
    KIV_UIButton::Find(KIV_ButtonType::Nitro)->pressed = false;
    s.Frames(2);
    EXPECT_FALSE(flame->isEmitting());
    KIV_UIButton::Find(KIV_ButtonType::Gas)->pressed = false;
}

}  // namespace
}  // namespace seabed::test
