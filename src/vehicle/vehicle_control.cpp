/*
 * Simulates a four-wheeled vehicle on wheel colliders, from pedal input to engine sound. Awake
 * checks the references, then builds a collider for each wheel; if something is missing, the
 * component disables itself. Each FixedUpdate reads contacts and speed, then inputs, gearbox,
 * lights, wheels, engine and sound, and later stages use what earlier ones stored. Slip and slip2
 * link the stages: both lower tyre grip, and slip2 is set by the other vehicle in a collision.
 * Gear 0 is reverse, and neutral is a separate flag beside the gear number.
 */
#include "vehicle/vehicle_control.hpp"

#include <array>
#include <cmath>

#include "common/layers.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"
#include "vehicle/vehicle_handling.hpp"
#include "vehicle/vehicle_math.hpp"

namespace seabed {

using vmath::Lerp;
using vmath::MoveTowards;

namespace {
constexpr float kSpeedUnits = 2.7f;  // speed read-outs are the body speed times this

// The wheel visual's pose: rolled `spin` degrees about its axle (X), then steered `steer`
// degrees about Y. The product of the two half-angle quaternions, which is what the general
// Euler conversion gives for these two angles, without its matrix round trip.
Quat SpinThenSteer(float spin, float steer) {
    const float halfSpin = glm::radians(spin) * 0.5f, halfSteer = glm::radians(steer) * 0.5f;
    const float sx = std::sin(halfSpin), cx = std::cos(halfSpin);
    // A wheel that does not steer (the rear ones) turns by exactly nothing: the sine of zero is
    // that zero, sign and all, and its cosine one, with no library call.
    float sy = halfSteer, cy = 1.0f;
    if (halfSteer != 0) {
        sy = std::sin(halfSteer);
        cy = std::cos(halfSteer);
    }
    return Quat(cy * cx, cy * sx, sy * cx, -sy * sx);
}

// The whole shape is copied first, since that assignment also overwrites the stiffness.
void SetCurve(WheelFrictionCurve& curve, const WheelFrictionCurve& shape, float stiffness) {
    curve = shape;
    curve.stiffness = stiffness;
}
}  // namespace

float VehicleControl::WheelLoad() const {
    const float mass = myRigidbody ? myRigidbody->mass : 1000.0f;
    // A quarter of the vehicle's weight: a mass of 1000 gives 2452.5. The floor of 1 keeps the
    // load positive for a massless body.
    return std::max(1.0f, mass * 9.81f / 4.0f);
}

bool VehicleControl::Validate() {
    std::string missing;
    // The chain stops at the first gap, so the log names one missing item at a time.
    const ConnectWheel& cw = carWheels.wheels;
    if (!myRigidbody)
        missing = "Rigidbody";
    else if (!cw.frontRight)
        missing = "carWheels.wheels.frontRight";
    else if (!cw.frontLeft)
        missing = "carWheels.wheels.frontLeft";
    else if (!cw.backRight)
        missing = "carWheels.wheels.backRight";
    else if (!cw.backLeft)
        missing = "carWheels.wheels.backLeft";
    else if (!carSounds.IdleEngine)
        missing = "carSounds.IdleEngine";
    else if (!carSounds.LowEngine)
        missing = "carSounds.LowEngine";
    else if (!carSounds.HighEngine)
        missing = "carSounds.HighEngine";
    else if (!carSounds.nitro)
        missing = "carSounds.nitro";
    else if (!carSounds.switchGear)
        missing = "carSounds.switchGear";
    else if (carSetting.gears.size() < 2)
        missing = "carSetting.gears (needs reverse and a forward gear)";
    if (missing.empty()) return true;
    log::Error("VehicleControl on '{}': missing {}; the vehicle stays idle", gameObject().name,
               missing);
    return false;
}

void VehicleControl::Awake() {
    controlMode = ControlMode::touch;
    if (carSetting.automaticGear) NeutralGear = false;
    // The body must be fetched before Validate, which tests it; the wheel references are
    // dereferenced only after Validate has passed.
    myRigidbody = GetComponent<Rigidbody>();
    if (!aIVehicle) aIVehicle = GetComponent<AIDriverInputs>();
    ready_ = Validate();
    if (!ready_) {
        SetEnabled(false);
        return;
    }
    const ConnectWheel& cw = carWheels.wheels;
    const float maxSteer = carSetting.maxSteerAngle;
    wheels[0] = SetWheelComponent(*cw.frontRight, maxSteer, cw.frontWheelDrive);
    wheels[1] = SetWheelComponent(*cw.frontLeft, maxSteer, cw.frontWheelDrive);
    wheels[2] = SetWheelComponent(*cw.backRight, 0, cw.backWheelDrive);
    wheels[3] = SetWheelComponent(*cw.backLeft, 0, cw.backWheelDrive);
    if (carSetting.carSteer) steerCurAngle = carSetting.carSteer->localEulerAngles();

    for (WheelComponent& w : wheels) {
        WheelCollider& col = *w.collider;
        col.suspensionDistance = carWheels.setting.Distance;
        col.suspensionSpring.spring = carSetting.springs;
        col.suspensionSpring.damper = carSetting.dampers;
        col.radius = carWheels.setting.Radius;
        col.mass = carWheels.setting.Weight;
        SetCurve(col.forwardFriction, handling::kForwardTyre, carSetting.stiffness);
        // A positive maxSteer is what marks a front wheel here; the others get their sideways grip
        // scaled by kRearSideGrip.
        SetCurve(col.sidewaysFriction, handling::kSidewaysTyre,
                 carSetting.stiffness * (w.maxSteer > 0 ? 1.0f : handling::kRearSideGrip));
    }
    // Measured along the vehicle's own Z axis between the two right wheels: 1.3 and -1.2 give 2.5.
    // The floor of 0.5 guards against wheels placed on top of each other.
    wheelbase_ = std::max(0.5f, std::abs(wheels[0].startPos.z - wheels[2].startPos.z));
}

WheelComponent VehicleControl::SetWheelComponent(Transform& wheel, float maxSteer, bool drive) {
    GameObject* holder =
        world().CreateObject(wheel.gameObject().name + "WheelCollider", &transform());
    // The collider sits on its own object under the vehicle root, not under the visual wheel, so
    // rolling the visual does not turn the collider. It takes the wheel's position but the
    // vehicle's rotation.
    holder->transform().SetPosition(wheel.position());
    holder->transform().SetRotation(transform().rotation());
    WheelComponent w;
    w.wheel = &wheel;
    w.collider = holder->AddComponent<WheelCollider>();
    if (w.collider) w.collider->groundLayers = kWheelGroundLayers;
    w.drive = drive;
    w.maxSteer = maxSteer;
    w.startPos = holder->transform().localPosition;
    w.pos_y = w.startPos.y;
    return w;
}

float VehicleControl::GearRatio() const {
    if (carSetting.gears.empty()) return 0;
    const int n = static_cast<int>(carSetting.gears.size());
    return carSetting.gears[static_cast<std::size_t>(std::clamp(currentGear, 0, n - 1))];
}

// --- gearbox -----------------------------------------------------------------------------------

void VehicleControl::ShiftUp() {
    const float now = static_cast<float>(world().time().timeSinceLevelLoad);
    if (now < shiftDelay) return;
    if (currentGear >= static_cast<int>(carSetting.gears.size()) - 1) return;
    if (carSounds.switchGear) carSounds.switchGear->Play();
    // In manual mode, leaving reverse takes two shifts: the first sets NeutralGear with
    // currentGear still 0, the second moves to gear 1 and clears the flag. An automatic goes
    // straight from 0 to 1.
    if (!carSetting.automaticGear && currentGear == 0) {
        if (NeutralGear) {
            currentGear = 1;
            NeutralGear = false;
        } else {
            NeutralGear = true;
        }
    } else {
        ++currentGear;
    }
    // Blocks shifts in both directions for a second, which stops the gearbox from hunting.
    // shiftTime falls by 0.1 per physics step and holds back the high engine sound for about 15
    // steps.
    shiftDelay = now + 1.0f;
    shiftTime = 1.5f;
}

void VehicleControl::ShiftDown() {
    const float now = static_cast<float>(world().time().timeSinceLevelLoad);
    if (now < shiftDelay) return;
    // Already in reverse, so there is nothing lower. Gear 0 with NeutralGear set is neutral and
    // may still go down.
    if (currentGear <= 0 && !NeutralGear) return;
    if (carSounds.switchGear) carSounds.switchGear->Play();
    if (carSetting.automaticGear) {
        currentGear = std::max(0, currentGear - 1);
    } else if (currentGear == 0) {
        NeutralGear = false;  // neutral to reverse
    } else if (currentGear == 1) {
        // From first, a manual box drops to neutral, and another shift down then selects reverse.
        if (!NeutralGear) {
            currentGear = 0;
            NeutralGear = true;
        }
    } else {
        --currentGear;
    }
    shiftDelay = now + 0.1f;
    shiftTime = 2.0f;
}

void VehicleControl::Update() {
    if (carSetting.automaticGear || !activeControl) return;
    const Input& in = world().input();
    if (in.GetKeyDown(Key::PageUp)) ShiftUp();
    if (in.GetKeyDown(Key::PageDown)) ShiftDown();
}

// --- the physics step --------------------------------------------------------------------------

void VehicleControl::ReadInputs() {
    if (vehicleMode == VehicleMode::Player) {
        if (!activeControl) {
            steer = 0;
            accel = 0;
            brake = false;
            shift = false;
        } else {
            // The forward pedal wins when both are pressed. Steer, brake and shift are not touched
            // here for an active player, so they keep the values written from outside.
            accel = accelFwd != 0 ? accelFwd : accelBack;
        }
    } else {
        shift = false;
        // Without an AIDriverInputs, steer, accel and brake keep their last values.
        if (const AIDriverInputs* ai = aIVehicle.Get()) {
            steer = ai->AISteer;
            accel = ai->AIAccel;
            brake = ai->AIBrake;
        }
    }
}

void VehicleControl::AutomaticGearbox() {
    // The direction changes are tested before engine speed. Pressing back in first gear at speed
    // therefore brakes without shifting, and reverse engages once the speed is below 5.
    if (currentGear == 1 && accel < 0) {
        if (speed < 5) ShiftDown();
    } else if (currentGear == 0 && accel > 0) {
        if (speed < 5) ShiftUp();
    } else if (motorRPM > carSetting.shiftUpRPM && accel > 0 && speed > 10 && !brake &&
               !DrivenWheelsSpin(contacts_)) {
        ShiftUp();
    } else if (motorRPM < carSetting.shiftDownRPM && currentGear >= 2) {
        ShiftDown();
    }
}

void VehicleControl::ReadContacts(WheelContacts& out) const {
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const WheelCollider* col = wheels[i].collider;
        out.grounded[i] = col && col->GetGroundHit(out.hit[i]);
    }
}

// Takes a fresh contact reading, whereas the gearbox passes in the contacts already read for this
// step.
bool VehicleControl::DrivenWheelsSpin() const {
    WheelContacts now;
    ReadContacts(now);
    return DrivenWheelsSpin(now);
}

bool VehicleControl::DrivenWheelsSpin(const WheelContacts& contacts) const {
    // Spinning wheels read a high rpm that the road speed does not back: no up-shift on that.
    float slipSum = 0;
    int grounded = 0;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!wheels[i].drive || !contacts.grounded[i]) continue;
        slipSum += contacts.hit[i].forwardSlip;
        ++grounded;
    }
    // The count is tested first, so with no driven wheel on the ground there is no division and
    // the answer is false.
    return grounded > 0 && slipSum / static_cast<float>(grounded) > handling::kWheelspinSlip;
}

void VehicleControl::UpdateLights() {
    // Runs after the reverse latch has flipped accel, so the back pedal counts as drive while
    // reversing and does not light the brake lamps.
    const bool braking = brake || accel < 0 || speed < 1;
    for (const auto& ref : carLights.brakeLights) {
        if (Light* l = ref.Get()) {
            // A fade of 0.5 per physics step takes 16 steps from dark to full at 8.
            l->intensity = MoveTowards(l->intensity, braking ? 8.0f : 0.0f, 0.5f);
            l->SetEnabled(l->intensity != 0);
        }
    }
    const bool reversing = speed > 2 && currentGear == 0;
    for (const auto& ref : carLights.reverseLights) {
        if (Light* l = ref.Get()) {
            l->intensity = MoveTowards(l->intensity, reversing ? 8.0f : 0.0f, 0.5f);
            l->SetEnabled(l->intensity != 0);
        }
    }
}

void VehicleControl::WheelTorqueAndSlip(int index, WheelComponent& w) {
    WheelCollider& col = *w.collider;
    const bool rear = index >= 2;
    // Driving or coasting: releasing the pedal or being in neutral applies a mild brake torque.
    // The slip member is shared, so this easing runs once per wheel, up to four times a step.
    if (!brake && accel >= 0) {
        col.brakeTorque = (accel == 0 || NeutralGear) ? 1000.0f : 0.0f;
        const float target = speed > 100 ? std::abs(steer) + 1.0f : (speed > 0 ? 1.5f : 0.01f);
        slip = Lerp(slip, target, 0.02f);
        w_rotate = w.rotation;
    } else if (accel < 0 || (brake && rear)) {
        if (brake && accel > 0)
            slip = Lerp(slip, 5.0f, accel * 0.01f);
        else if (speed > 1)
            slip = Lerp(slip, 1.0f, 0.002f);
        else
            slip = Lerp(slip, 1.0f, 0.02f);
        // A zero target cuts motor torque later in the step for any wheel still turning.
        wantedRPM = 0;
        col.brakeTorque = carSetting.brakePower;
        // Puts back the angle saved while rolling, so the visual wheel looks locked instead of
        // turning on.
        w.rotation = w_rotate;
    }
}

void VehicleControl::WheelGrip(WheelComponent& w) {
    // A stiffness divisor of zero (a car that never moved, no contact) would mean infinite grip.
    const float divisor = std::max(slip + slip2, 0.01f);
    // More slip means less grip: with a base stiffness of 3, a slip of 1.5 gives 2, and adding a
    // slip2 of 4.5 after a collision lowers it to 0.5.
    const float stiffness = carSetting.stiffness / divisor;
    WheelCollider& col = *w.collider;
    SetCurve(col.forwardFriction, handling::kForwardTyre, stiffness);
    SetCurve(col.sidewaysFriction, handling::kSidewaysTyre,
             stiffness * (w.maxSteer > 0 ? 1.0f : handling::kRearSideGrip));
}

void VehicleControl::WheelVisual(WheelComponent& w, float rpm, float dt) {
    WheelCollider& col = *w.collider;
    // Revolutions per minute become degrees per step: 300 rpm over 0.02 seconds adds 36 degrees.
    // Wrapping at 360 keeps the angle small.
    w.rotation = vmath::Repeat(w.rotation + dt * rpm * 360.0f / 60.0f, 360.0f);
    w.rotation2 = Lerp(w.rotation2, col.steerAngle, 0.1f);
    w.wheel->localRotation = SpinThenSteer(w.rotation, w.rotation2);
}

void VehicleControl::FixedUpdate() {
    if (!ready_ || !myRigidbody) return;
    const float dt = world().time().deltaTime;
    ReadContacts(contacts_);

    // 1-3: speed, the sudden-stop slip, contact slip decay, centre of mass.
    speed = glm::length(myRigidbody->velocity()) * kSpeedUnits;
    // Losing more than 10 units of speed in one step counts as an impact: falling from 90 to 60
    // sets slip to 6. This must run before lastSpeed is overwritten.
    if (speed < lastSpeed - 10 && slip < 10) slip = lastSpeed / 15.0f;
    lastSpeed = speed;
    if (slip2 != 0) slip2 = MoveTowards(slip2, 0, 0.1f);
    myRigidbody->SetCenterOfMass(carSetting.shiftCentre);

    // 4-6: inputs.
    ReadInputs();
    const ConnectWheel& cw = carWheels.wheels;
    if (!cw.frontWheelDrive && !cw.backWheelDrive) accel = 0;
    if (Transform* s = carSetting.carSteer.Get())
        s->SetLocalEulerAngles(steerCurAngle + Vec3(0, 0, steer * -120.0f));

    // 7-8: gearbox and the reverse latch.
    if (carSetting.automaticGear) AutomaticGearbox();
    // The latch sets near standstill and holds only while gear 0 stays selected. Reverse engaged
    // while still rolling forward thus keeps braking until the vehicle has almost stopped.
    if (speed < 1) Backward = true;
    if (currentGear == 0 && Backward) {
        // Flips the back pedal's negative accel into positive drive, up to a speed limit taken
        // from the reverse ratio: -10 gives 100. The gearbox has already run, so it saw the
        // unflipped pedal.
        if (speed < carSetting.gears[0] * -10.0f) accel = -accel;
    } else {
        Backward = false;
    }

    // 9-10: lights and the rpm target.
    UpdateLights();
    // A smoothed ceiling for wheel speed: at full throttle it goes from 0 to 550, then 1045, and
    // settles at 5500.
    wantedRPM = 5500.0f * accel * 0.1f + wantedRPM * 0.9f;

    // 11: per wheel - rpm samples, torque, grip, nitro sound, visuals, ground.
    float rpmSum = 0;
    int driven = 0;
    const bool idleSample = NeutralGear || (brake && (currentGear == 0 || currentGear == 1));
    // Each wheel's spin as the last physics step left it, read once.
    std::array<float, 4> wheelRpm{};
    const float rootScaleX = transform().lossyScale().x;
    const CarFrame frame{rootScaleX != 0 ? rootScaleX : 1.0f, transform().up()};
    for (int i = 0; i < 4; ++i) {
        WheelComponent& w = wheels[static_cast<std::size_t>(i)];
        const float rpm = wheelRpm[static_cast<std::size_t>(i)] = w.collider->rpm();
        if (w.drive) {
            rpmSum += idleSample ? carSetting.idleRPM * accel : rpm;
            ++driven;
        }
        WheelTorqueAndSlip(i, w);
        WheelGrip(w);
        if (shift) {
            if (AudioSource* n = carSounds.nitro.Get()) {
                n->volume = Lerp(n->volume, 1.0f, dt * 10.0f);
                if (!n->isPlaying()) n->Play();
            }
        }
        curTorque = carSetting.carPower;
        WheelVisual(w, rpm, dt);
        GroundContact(i, w, dt, frame);
    }

    // 12: engine rpm and drive torque.
    const float average = driven >= 2 ? rpmSum / static_cast<float>(driven) : rpmSum;
    const float ratio = GearRatio();
    float engineTarget = std::abs(average * ratio);
    // Pulling away the clutch slips: the engine revs under throttle before the wheels catch up.
    if (currentGear <= 1 && !NeutralGear && accel != 0)
        engineTarget = std::max(
            engineTarget, handling::LaunchRpm(carSetting.idleRPM, carSetting.shiftUpRPM, accel));
    // The engine closes a twentieth of the gap per step: from 1000 towards 3000 it reaches 1100.
    // Passing 5500 drops it to 5200, which acts as a rev limiter.
    motorRPM = 0.95f * motorRPM + 0.05f * engineTarget;
    if (motorRPM > 5500) motorRPM = 5200;
    const float step = efficiencyTableStep > 0 ? efficiencyTableStep : 250.0f;
    // With a step of 250, 3100 rpm falls in band 12; the clamp keeps higher speeds on the last
    // entry. A negative reverse ratio makes the torque negative.
    const int band = std::clamp(static_cast<int>(motorRPM / step), 0, kBands - 1);
    const float torque = curTorque * ratio * efficiencyTable[static_cast<std::size_t>(band)];

    // 13: motor torque and steering; the lock narrows with speed.
    const float speedMs = speed / kSpeedUnits;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelComponent& w = wheels[i];
        WheelCollider& col = *w.collider;
        if (w.drive) {
            const bool spinning =
                contacts_.grounded[i] && contacts_.hit[i].forwardSlip > handling::kWheelspinSlip;
            // The cut-offs come before the drive case, so a wheel above its target speed or
            // spinning gets no torque even at full throttle.
            if (std::abs(wheelRpm[i]) > std::abs(wantedRPM)) {
                col.motorTorque = 0;
            } else if (spinning) {
                col.motorTorque = 0;  // traction control: let the tyre catch the road again
            } else if (brake || accel == 0 || NeutralGear) {
                col.motorTorque = 0;
            } else if ((speed < carSetting.LimitForwardSpeed && currentGear > 0) ||
                       (speed < carSetting.LimitBackwardSpeed && currentGear == 0)) {
                // Torque builds up over several steps and levels off at ten times the input: a
                // steady 50 approaches 500.
                col.motorTorque = col.motorTorque * 0.9f + torque;
            } else {
                col.motorTorque = 0;
                col.brakeTorque = 2000;
            }
        }
        const float lock = handling::SteerLock(w.maxSteer, speedMs, wheelbase_);
        // While braking or shortly after a collision, the wheels close just 2 percent of the
        // steering gap per step, which softens the driver's corrections.
        if (brake || slip2 > 2) {
            col.steerAngle = Lerp(col.steerAngle, steer * lock, 0.02f);
        } else {
            col.steerAngle = steer * lock;
        }
    }

    // 14-15: engine sound.
    const float span = carSetting.shiftUpRPM - carSetting.idleRPM;
    // With idle at 1000 and up-shift at 5000, 3000 rpm gives 1.7. The clamp returns exactly 1 at
    // low revs, which EngineSound relies on for its equality test.
    Pitch =
        std::clamp(1.2f + (motorRPM - carSetting.idleRPM) / (span != 0 ? span : 1.0f), 1.0f, 10.0f);
    shiftTime = MoveTowards(shiftTime, 0, 0.1f);
    EngineSound();
}

void VehicleControl::EngineSound() {
    AudioSource* idle = carSounds.IdleEngine.Get();
    AudioSource* low = carSounds.LowEngine.Get();
    AudioSource* high = carSounds.HighEngine.Get();
    if (!idle || !low || !high) return;
    if (Pitch == 1) {
        idle->volume = Lerp(idle->volume, 1.0f, 0.1f);
        low->volume = Lerp(low->volume, 0.5f, 0.1f);
        high->volume = Lerp(high->volume, 0.0f, 0.1f);
        return;
    }
    idle->volume = Lerp(idle->volume, 1.8f - Pitch, 0.1f);
    // PitchDelay holds the previous pitch, so this favours the high sample while revs rise or the
    // throttle is open, but not until shiftTime has run out. It is updated last, after the
    // comparison.
    if ((Pitch > PitchDelay || accel > 0) && shiftTime == 0) {
        low->volume = Lerp(low->volume, 0.0f, 0.2f);
        high->volume = Lerp(high->volume, 1.0f, 0.1f);
    } else {
        low->volume = Lerp(low->volume, 0.5f, 0.1f);
        high->volume = Lerp(high->volume, 0.0f, 0.2f);
    }
    high->pitch = Pitch;
    low->pitch = Pitch;
    PitchDelay = Pitch;
}

// --- contacts and the spin -------------------------------------------------------------------

namespace {
VehicleControl* VehicleOfRoot(GameObject* object) {
    if (!object) return nullptr;
    Transform* t = &object->transform();
    while (t->parent()) t = t->parent();
    return t->gameObject().GetComponent<VehicleControl>();
}
}  // namespace

void VehicleControl::OnCollisionEnter(const Collision& collision) {
    VehicleControl* other = VehicleOfRoot(collision.gameObject);
    if (!other || other == this || !myRigidbody) return;
    // The impact is written to the other vehicle, whose grip then drops; this one receives its own
    // slip2 when the other handles the same contact.
    other->slip2 = std::clamp(glm::length(collision.relativeVelocity), 0.0f, 10.0f);
    const Vec3 w = myRigidbody->angularVelocity();
    // Pitch and roll are reversed at half strength to counter tipping, while yaw is merely halved:
    // (2, 4, 0) becomes (-1, 2, 0).
    myRigidbody->SetAngularVelocity({w.x * -0.5f, w.y * 0.5f, w.z * -0.5f});
    Vec3 v = myRigidbody->velocity();
    v.y *= 0.5f;
    myRigidbody->SetVelocity(v);
}

void VehicleControl::OnCollisionStay(const Collision& collision) {
    VehicleControl* other = VehicleOfRoot(collision.gameObject);
    if (!other || other == this) return;
    // Renewed for as long as they touch, so the decay of 0.1 per physics step takes about 50 steps
    // after they part.
    other->slip2 = 5;
}

void VehicleControl::Spin(bool Right) { StartCoroutine(SpinRoutine(Right)); }

Routine VehicleControl::SpinRoutine(bool right) {
    // Adds up to 350 degrees, one tenth-turn short of nothing but a single 10-degree step from a
    // full circle. It counts frames, not seconds, so it lasts longer at a low frame rate.
    for (int i = 0; i < 35; ++i) {
        transform().Rotate({0, right ? 10.0f : -10.0f, 0});
        transform().Translate(right ? Vec3(0.1f, 0, -0.3f) : Vec3(-0.1f, 0, -0.3f));
        co_await NextFrame{};
    }
}

}  // namespace seabed
