#pragma once
// VehicleControl: the game's own four-wheeled vehicle model. It builds four wheel colliders when
// created and, every fixed step, turns the driver inputs (player controls or the waypoint
// driver) into engine rpm, gear changes, torques, steering, grip, lights, engine sound and wheel
// dust, and moves the wheel visuals after the suspension.
#include <array>
#include <vector>

#include "platform/audio.hpp"
#include "platform/component.hpp"
#include "platform/particles.hpp"
#include "platform/physics.hpp"
#include "platform/routine.hpp"
#include "vehicle/ai_driver_inputs.hpp"
#include "vehicle/vehicle_records.hpp"

namespace seabed {

class VehicleControl final : public Component {
public:
    static constexpr int kBands = 22;

    // --- configuration ---
    VehicleMode vehicleMode = VehicleMode::Player;
    ControlMode controlMode = ControlMode::simple;
    Ref<AIDriverInputs> aIVehicle;
    bool activeControl = false;
    CarWheels carWheels;
    CarLights carLights;
    CarSounds carSounds;
    CarParticles carParticles;
    CarSetting carSetting;

    // --- run-time state ---
    float steer = 0;
    float accel = 0;
    bool brake = false;
    bool shift = false;
    float accelFwd = 0;
    float accelBack = 0;
    float speed = 0;
    int currentGear = 0;
    bool NeutralGear = true;
    float motorRPM = 0;
    bool Backward = false;
    float curTorque = 100;
    float powerShift = 100;
    Rigidbody* myRigidbody = nullptr;
    Vec3 steerCurAngle{0};
    float lastSpeed = -10;
    float slip = 0;
    float slip2 = 0;
    float wantedRPM = 0;
    float w_rotate = 0;
    float Pitch = 0;
    float PitchDelay = 0;
    float shiftTime = 0;
    float shiftDelay = 0;
    std::array<float, kBands> efficiencyTable{0.6f,  0.65f, 0.7f, 0.75f, 0.8f, 0.85f, 0.9f,  1.0f,
                                              1.0f,  0.95f, 0.8f, 0.7f,  0.6f, 0.5f,  0.45f, 0.4f,
                                              0.36f, 0.33f, 0.3f, 0.2f,  0.1f, 0.05f};
    float efficiencyTableStep = 250;
    std::array<WheelComponent, 4> wheels{};  // front-right, front-left, back-right, back-left
    std::array<Ref<GameObject>, 4> Particle{};

    void ShiftUp();
    void ShiftDown();
    // Spins the vehicle in place for 35 frames.
    void Spin(bool Right);

    // False when a required part was missing: the model then stays idle.
    bool ready() const { return ready_; }
    float GearRatio() const;
    // Weight on one wheel at rest, N.
    float WheelLoad() const;
    // True while the grounded driven wheels turn clearly faster than the ground passes.
    bool DrivenWheelsSpin() const;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;

    template <class V>
    void Reflect(V& v) {
        v.field("vehicleMode", vehicleMode);
        v.field("controlMode", controlMode);
        v.field("aIVehicle", aIVehicle);
        v.field("activeControl", activeControl);
        v.field("carWheels", carWheels);
        v.field("carLights", carLights);
        v.field("carSounds", carSounds);
        v.field("carParticles", carParticles);
        v.field("carSetting", carSetting);
        v.field("steer", steer);
        v.field("accel", accel);
        v.field("brake", brake);
        v.field("shift", shift);
        v.field("accelFwd", accelFwd);
        v.field("accelBack", accelBack);
        v.field("speed", speed);
        v.field("currentGear", currentGear);
        v.field("NeutralGear", NeutralGear);
        v.field("motorRPM", motorRPM);
        v.field("Backward", Backward);
        v.field("curTorque", curTorque);
        v.field("powerShift", powerShift);
        v.field("slip", slip);
        v.field("slip2", slip2);
        v.field("wantedRPM", wantedRPM);
        v.field("shiftTime", shiftTime);
        v.field("shiftDelay", shiftDelay);
        v.field("efficiencyTableStep", efficiencyTableStep);
        v.op("ShiftUp", &VehicleControl::ShiftUp);
        v.op("ShiftDown", &VehicleControl::ShiftDown);
        v.op("Spin", &VehicleControl::Spin);
    }

private:
    bool Validate();
    WheelComponent SetWheelComponent(Transform& wheel, float maxSteer, bool drive);
    void ReadInputs();
    void AutomaticGearbox();
    void UpdateLights();
    void WheelTorqueAndSlip(int index, WheelComponent& w);
    void WheelGrip(WheelComponent& w);
    void WheelVisual(WheelComponent& w, float rpm, float dt);
    // The car's frame as a wheel's suspension reads it; the same for all four in a step.
    struct CarFrame {
        float scaleX;  // the lossy scale's x, 1 for a flattened car
        Vec3 up;
    };
    void GroundContact(int index, WheelComponent& w, float dt, const CarFrame& car);
    void SurfaceEffects(int index, WheelComponent& w, const WheelHit& hit, float dt);
    // A wheel's dust (Particle[i]) and the parts of it each step plays, found once per object.
    struct WheelDust {
        Ref<GameObject> of;
        Ref<ParticleSystem> particles;
        Ref<AudioSource> sound;
    };
    WheelDust& DustFor(std::size_t slot);
    void EngineSound();
    // The ground under each wheel as the last physics step left it: read once per fixed step,
    // since nothing in the step changes it.
    struct WheelContacts {
        std::array<WheelHit, 4> hit{};
        std::array<bool, 4> grounded{};
    };
    void ReadContacts(WheelContacts& out) const;
    bool DrivenWheelsSpin(const WheelContacts& contacts) const;
    Routine SpinRoutine(bool right);

    bool ready_ = false;
    WheelContacts contacts_;
    std::array<WheelDust, 4> dust_{};
    float wheelbase_ = 2.6f;  // metres between the axles, from the wheel positions
};

}  // namespace seabed
