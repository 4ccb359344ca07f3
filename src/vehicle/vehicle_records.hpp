/*
 * Holds plain data with defaults, grouped so that one visitor can walk a whole vehicle setup. Each
 * configuration struct passes its fields by name to the visitor in Reflect, and CarWheels nests
 * two further records that do the same. A new field needs its own line there, or the visitor does
 * not see it. WheelComponent has no Reflect: it is per-wheel working state that the suspension
 * code reads while driving.
 */
#pragma once
// The configuration records a vehicle template fills in for VehicleControl: wheel visuals and
// drive flags, lights, sounds, dust and nitro emitters, and the engine/gearbox/surface settings.
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/light.hpp"
#include "platform/particles.hpp"
#include "platform/transform.hpp"
#include "platform/types.hpp"

namespace seabed {

// A forward declaration is enough here, because WheelComponent only stores a pointer to it.
class WheelCollider;

enum class VehicleMode { AICar = 0, Player = 1 };
// Numbering starts at 1, so a zero value matches neither mode.
enum class ControlMode { simple = 1, touch = 2 };

// Drive is chosen per axle, not per wheel; with both flags left at their defaults all four wheels
// are driven.
struct ConnectWheel {
    bool frontWheelDrive = true;
    Ref<Transform> frontRight;
    Ref<Transform> frontLeft;
    bool backWheelDrive = true;
    Ref<Transform> backRight;
    Ref<Transform> backLeft;
    template <class V>
    void Reflect(V& v) {
        v.field("frontWheelDrive", frontWheelDrive);
        v.field("frontRight", frontRight);
        v.field("frontLeft", frontLeft);
        v.field("backWheelDrive", backWheelDrive);
        v.field("backRight", backRight);
        v.field("backLeft", backLeft);
    }
};

struct WheelSetting {
    float Radius = 0.4f;
    float Weight = 1000;    // wheel mass
    // GroundContact hangs an airborne wheel this far below its start height, so a start of 0 puts
    // it at -0.2.
    float Distance = 0.2f;  // suspension travel
    template <class V>
    void Reflect(V& v) {
        v.field("Radius", Radius);
        v.field("Weight", Weight);
        v.field("Distance", Distance);
    }
};

struct CarWheels {
    ConnectWheel wheels;
    WheelSetting setting;
    template <class V>
    void Reflect(V& v) {
        v.field("wheels", wheels);
        v.field("setting", setting);
    }
};

struct CarLights {
    std::vector<Ref<Light>> brakeLights;
    std::vector<Ref<Light>> reverseLights;
    template <class V>
    void Reflect(V& v) {
        v.field("brakeLights", brakeLights);
        v.field("reverseLights", reverseLights);
    }
};

struct CarSounds {
    Ref<AudioSource> IdleEngine;
    Ref<AudioSource> LowEngine;
    Ref<AudioSource> HighEngine;
    Ref<AudioSource> nitro;
    Ref<AudioSource> switchGear;
    template <class V>
    void Reflect(V& v) {
        v.field("IdleEngine", IdleEngine);
        v.field("LowEngine", LowEngine);
        v.field("HighEngine", HighEngine);
        v.field("nitro", nitro);
        v.field("switchGear", switchGear);
    }
};

struct CarParticles {
    // SurfaceEffects clears this when instantiating it fails, so at run time it may no longer hold
    // the configured prefab.
    Prefab brakeParticlePerfab;  // optional wheel dust
    std::vector<Ref<ParticleSystem>> shiftParticles;
    template <class V>
    void Reflect(V& v) {
        v.field("brakeParticlePerfab", brakeParticlePerfab);
        v.field("shiftParticles", shiftParticles);
    }
};

// One row of the surface table. A row applies when its tag equals the tag of the ground the wheel
// touches, and it then supplies the body's drag, the wheel's clips and the dust colour.
struct HitGround {
    float drag = 0;
    std::string tag = "street";
    // Lets a wheel raise dust by merely rolling, at a speed above 5 with the brake off; skid dust
    // does not depend on it.
    bool grounded = false;
    AudioClipRef brakeSound;
    AudioClipRef groundSound;
    Color brakeColor;
    template <class V>
    void Reflect(V& v) {
        v.field("drag", drag);
        v.field("tag", tag);
        v.field("grounded", grounded);
        v.field("brakeSound", brakeSound);
        v.field("groundSound", groundSound);
        v.field("brakeColor", brakeColor);
    }
};

struct CarSetting {
    Ref<Transform> carSteer;  // optional steering-wheel visual
    // Searched from the front up to the first matching tag, so a second row with the same tag is
    // never reached. An empty list leaves the body's drag untouched.
    std::vector<HitGround> hitGround;
    std::vector<Ref<Transform>> cameraSwitchView;
    float springs = 25000;
    float dampers = 1500;
    float carPower = 120;
    float brakePower = 8000;
    Vec3 shiftCentre{0, -0.8f, 0};
    // In handling::SteerLock a maximum of 25 still holds at 10 m/s with a 2.6 m wheelbase, where
    // the formula gives about 28.7 degrees; at 20 m/s the lock narrows to about 14.8.
    float maxSteerAngle = 25;
    float shiftDownRPM = 1500;
    // In handling::LaunchRpm, 2500 with an idle of 500 gives 500 + 0.75 * 2000 = 2000 rpm at full
    // throttle, short of the up-shift.
    float shiftUpRPM = 2500;
    float idleRPM = 500;
    float stiffness = 2;
    bool automaticGear = true;
    std::vector<float> gears{-10, 9, 6, 4.5f, 3, 2.5f};
    float LimitBackwardSpeed = 60;
    float LimitForwardSpeed = 220;
    template <class V>
    void Reflect(V& v) {
        v.field("carSteer", carSteer);
        v.field("hitGround", hitGround);
        v.field("cameraSwitchView", cameraSwitchView);
        v.field("springs", springs);
        v.field("dampers", dampers);
        v.field("carPower", carPower);
        v.field("brakePower", brakePower);
        v.field("shiftCentre", shiftCentre);
        v.field("maxSteerAngle", maxSteerAngle);
        v.field("shiftDownRPM", shiftDownRPM);
        v.field("shiftUpRPM", shiftUpRPM);
        v.field("idleRPM", idleRPM);
        v.field("stiffness", stiffness);
        v.field("automaticGear", automaticGear);
        v.field("gears", gears);
        v.field("LimitBackwardSpeed", LimitBackwardSpeed);
        v.field("LimitForwardSpeed", LimitForwardSpeed);
    }
};

// One wheel as the model drives it: its visual and the collider made for it.
struct WheelComponent {
    // Both pointers must be set before GroundContact runs, since it dereferences them unchecked.
    // The struct does not free what they point to.
    Transform* wheel = nullptr;
    WheelCollider* collider = nullptr;
    // Its y is the reference height from which an airborne wheel is lowered.
    Vec3 startPos{0};
    float rotation = 0;
    float rotation2 = 0;
    float maxSteer = 0;
    bool drive = false;
    // Highest local y GroundContact gives a grounded wheel, however far the ground pushes it up.
    float pos_y = 0;
};

}  // namespace seabed
