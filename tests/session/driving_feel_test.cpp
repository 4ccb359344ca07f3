#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene_render/window_input.hpp"
#include "outside/car/car_package.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/ui.hpp"
#include "race/track/track_builder.hpp"
#include "session_fixture.hpp"
#include "vehicle/vehicle_control.hpp"

namespace seabed::test {
namespace {

enum class Scheme { Keys, Buttons, Wheel, Tilt, Pad };

struct SchemeSwitches {
    explicit SchemeSwitches(Scheme s) {
        KIV_Settings::useTiltSteering = s == Scheme::Tilt;
        KIV_Settings::useSteeringWheel = s == Scheme::Wheel;
    }
    ~SchemeSwitches() { KIV_Settings::useTiltSteering = KIV_Settings::useSteeringWheel = false; }
};

float Yaw(const Transform& t) {
    const Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * 57.2957795f;
}

// The player's hands on one steering scheme: a finger on the drawn controls, a key, the phone
// tilted or a game pad (its events go through the window's own mapping). Gas is the on-screen
// pedal for touch schemes, W for the keyboard and the right trigger on the pad.
struct Hands {
    Session& s;
    Scheme scheme;
    WindowInput pad{PadBindings{}};

    void PadAxis(ControllerAxis axis, float value) {
        WindowEvent e;
        e.type = WindowEventType::ControllerAxis;
        e.axis = axis;
        e.value = value;
        pad.Apply(e, s.world().input(), 1, 720);
    }
    Vec2 Pixels(const char* object) {
        GameObject* o = s.world().Find(object);
        EXPECT_TRUE(o) << object;
        if (!o) return Vec2(0);
        const float scale = 720.0f / static_cast<float>(s.world().app().screenHeight);
        return o->GetComponent<UiRect>()->WorldRect().center() / scale;
    }
    void Gas() {
        if (scheme == Scheme::Keys)
            s.world().input().SetKey(Key::W, true);
        else if (scheme == Scheme::Pad)
            PadAxis(ControllerAxis::TriggerRight, 1);
        else
            s.world().input().TouchDown(5, Pixels("GasButton"));
    }
    // Full lock to the right, held.
    void FullRight() {
        Input& in = s.world().input();
        switch (scheme) {
            case Scheme::Keys:
                in.SetKey(Key::D, true);
                break;
            case Scheme::Pad:
                PadAxis(ControllerAxis::LeftX, 1);
                break;
            case Scheme::Buttons:
                in.TouchDown(6, Pixels("RightButton"));
                break;
            case Scheme::Tilt:
                in.SetAcceleration({0.9f, 0, -0.45f});
                break;
            case Scheme::Wheel: {
                // Half a turn clockwise in six quick drags from the wheel's right edge.
                const Vec2 c = Pixels("SteeringWheel");
                in.TouchDown(6, c + Vec2(60, 0));
                s.Frame();
                for (int i = 1; i <= 6; ++i) {
                    const float a = -static_cast<float>(i) * 30.0f / 57.2957795f;
                    in.TouchMove(6, c + Vec2(60 * std::cos(a), 60 * std::sin(a)));
                    s.Frame();
                }
                break;
            }
        }
    }
};

// A race session whose player car stands on open, flat sea floor well outside the circuit's
// corner, facing +z, with the start lights over.
struct OpenFloor {
    explicit OpenFloor(Scheme scheme) : switches(scheme) {
        // The race applies the stored scheme: 0 buttons, 1 tilt, 2 wheel.
        s.prefs().SetInt(keys::Controls,
                         scheme == Scheme::Tilt ? 1 : (scheme == Scheme::Wheel ? 2 : 0));
        s.Load(0);
        s.Seconds(0.2);
        car = s.gm().vehicleObj.Get();
        kiv = car->GetComponent<KIV_CarController>();
        vc = car->GetComponent<VehicleControl>();
        // The open floor is where a car is put back from; these runs belong there.
        kiv->offTrackTime = 1e9f;
        Rigidbody* body = car->GetComponent<Rigidbody>();
        const TrackBuilder* track = s.world().FindObjectOfType<TrackBuilder>();
        Vec3 lo(1e9f);
        for (int i = 0; i < track->spline().sampleCount(); ++i)
            lo = glm::min(lo, track->transform().TransformPoint(track->spline().sample(i)));
        const Vec3 start(lo.x - 150, car->transform().position().y, lo.z - 250);
        car->transform().SetPosition(start);
        car->transform().SetRotation(Quat(1, 0, 0, 0));
        body->MovePosition(start);
        body->MoveRotation(Quat(1, 0, 0, 0));
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
        s.Seconds(4);  // the start lights; tilt takes its centre meanwhile
    }
    // Holds the gas until the car reaches `speed` m/s (or 20 s pass).
    void SpeedUpTo(Hands& hands, float speed) {
        hands.Gas();
        for (int i = 0; i < 60 * 20 && kiv->speed() < speed; ++i) s.Frame();
    }

    SchemeSwitches switches;
    Session s;
    GameObject* car = nullptr;
    KIV_CarController* kiv = nullptr;
    VehicleControl* vc = nullptr;
};

struct LockResult {
    float startSpeed = 0, endSpeed = 0, turned = 0;
};

// From 25 m/s, full lock with the throttle held for 2 s.
LockResult FullLockTurn(Scheme scheme) {
    OpenFloor f(scheme);
    Hands hands{f.s, scheme};
    f.SpeedUpTo(hands, 25);
    LockResult r;
    r.startSpeed = f.kiv->speed();
    const float yaw0 = Yaw(f.car->transform());
    hands.FullRight();
    f.s.Seconds(2);
    r.endSpeed = f.kiv->speed();
    float turned = Yaw(f.car->transform()) - yaw0;
    if (turned < -180) turned += 360;
    r.turned = turned;
    return r;
}

TEST(FullLock, EverySchemeKeepsHalfTheSpeedAndTurnsAnEighthOfACircleInTwoSeconds) {
    const struct {
        Scheme scheme;
        const char* name;
    } cases[] = {{Scheme::Keys, "keys"},
                 {Scheme::Buttons, "buttons"},
                 {Scheme::Wheel, "wheel"},
                 {Scheme::Tilt, "tilt"},
                 {Scheme::Pad, "pad"}};
    for (const auto& c : cases) {
        const LockResult r = FullLockTurn(c.scheme);
        std::printf("full lock %-8s from %.1f m/s: %.1f m/s (%.0f%%), turned %.0f deg\n", c.name,
                    r.startSpeed, r.endSpeed, 100 * r.endSpeed / r.startSpeed, r.turned);
        EXPECT_GE(r.startSpeed, 24.5f) << c.name;
        EXPECT_GE(r.endSpeed, 0.5f * r.startSpeed) << c.name;
        EXPECT_GE(r.turned, 45.0f) << c.name;
    }
}

TEST(DrivingFeel, FullBrakesStopTheCarFrom100KmhInAboutThreeSeconds) {
    OpenFloor f(Scheme::Keys);
    Hands hands{f.s, Scheme::Keys};
    f.SpeedUpTo(hands, 100 / 3.6f);
    Input& in = f.s.world().input();
    in.SetKey(Key::W, false);
    in.SetKey(Key::S, true);
    int frames = 0;
    while (f.kiv->speed() > 0.5f && frames < 60 * 10) {
        f.s.Frame();
        ++frames;
    }
    const float seconds = static_cast<float>(frames) / 60.0f;
    std::printf("braking from 100 km/h: stopped in %.2f s\n", seconds);
    EXPECT_GT(seconds, 2.2f);
    EXPECT_LT(seconds, 3.8f);
}

TEST(DrivingFeel, TheGearboxOnlyShiftsUpOnWheelsThatGrip) {
    // From a standstill with the throttle flat the driven wheels spin for a moment; no gear
    // change may happen while they do, and the car still climbs through the gears.
    OpenFloor f(Scheme::Keys);
    f.s.world().input().SetKey(Key::W, true);
    int gear = f.vc->currentGear, upShifts = 0;
    for (int i = 0; i < 60 * 8; ++i) {
        const bool spinning = f.vc->DrivenWheelsSpin();
        f.s.Frame();
        if (f.vc->currentGear > gear && gear >= 1) {
            ++upShifts;
            EXPECT_FALSE(spinning) << "up-shift to " << f.vc->currentGear << " on spinning wheels";
        }
        gear = f.vc->currentGear;
    }
    EXPECT_GE(upShifts, 2);
    EXPECT_GT(f.kiv->speed(), 25);
}

}  // namespace
}  // namespace seabed::test
