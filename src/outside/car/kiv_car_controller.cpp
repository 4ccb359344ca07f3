// The car package's vehicle controller over the game's own vehicle model: it gathers the
// driving inputs (on-screen buttons, tilt or wheel for the player; the opponent driver
// otherwise), burns nitro, respawns on request and hands everything to VehicleControl.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "outside/car/car_package.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"
#include "race/info_list.hpp"
#include "vehicle/vehicle_control.hpp"
#include "vehicle/vehicle_handling.hpp"
#include "vehicle/vehicle_math.hpp"

namespace seabed {

namespace {

constexpr float kTiltCalibrationSeconds = 3.5f;  // the start-light countdown

// Facing along the track: yaw only, so a respawned car stands upright.
Quat FacingAlong(const Vec3& from, const Vec3& to, const Quat& fallback) {
    Vec3 d = to - from;
    d.y = 0;
    if (glm::length(d) < 1e-3f) return fallback;
    const float yaw = std::atan2(d.x, d.z) * 57.2957795f;
    return EulerDegrees({0, yaw, 0});
}

}  // namespace

void KIV_CarController::Awake() {
    vehicle_ = GetComponent<VehicleControl>();
    body_ = GetComponent<Rigidbody>();
    info_ = GetComponent<InfoList>();
    spawnPosition_ = transform().position();
    spawnRotation_ = transform().rotation();
}

void KIV_CarController::Start() {
    if (!vehicle_) vehicle_ = GetComponent<VehicleControl>();
    if (!body_) body_ = GetComponent<Rigidbody>();
    if (!info_) info_ = GetComponent<InfoList>();
    if (!ai_) ai_ = GetComponent<KIV_AIController>();
    spawnPosition_ = transform().position();
    spawnRotation_ = transform().rotation();
}

void KIV_CarController::OnEnable() {
    std::erase_if(live_, [this](const Ref<KIV_CarController>& r) { return !r || r.Get() == this; });
    live_.emplace_back(this);
}

void KIV_CarController::OnDisable() {
    std::erase_if(live_, [this](const Ref<KIV_CarController>& r) { return !r || r.Get() == this; });
    ClearCurtain(curtainLeft_);  // never leave the screen dark behind a car that went away
}

bool KIV_CarController::isPlayerCar() const { return info_ && info_->isPlayerCar; }

float KIV_CarController::speed() const { return body_ ? glm::length(body_->velocity()) : 0.0f; }

void KIV_CarController::Update() {
    const float dt = world().time().deltaTime;
    const bool driven = ai_ && ai_->isActiveAndEnabled();
    if (!driven && isPlayerCar()) ReadPlayerControls(dt);
    UpdateNitro(dt);
    WatchForMistakes(dt);
    ClearCurtain(dt);
}

void KIV_CarController::ClearCurtain(float dt) {
    if (curtainLeft_ <= 0) return;
    curtainLeft_ = std::max(0.0f, curtainLeft_ - dt);
    if (Image* curtain = fadeCurtain.Get()) {
        const float x = fadeSeconds > 0 ? curtainLeft_ / fadeSeconds : 0.0f;
        curtain->color.a = x * x * (3 - 2 * x);  // eases out of the black and into the view
    }
}

void KIV_CarController::ReadPlayerControls(float dt) {
    World& w = world();
    // The tilt centre is the pose the player calibrated in the settings, or else however they
    // hold the phone while the lights count down.
    const Vec3 a = w.input().acceleration();
    if (KIV_Settings::tiltCalibrated) {
        tiltCentre_ = KIV_Settings::tiltCalibratedCentre;
    } else if (w.time().timeSinceLevelLoad < kTiltCalibrationSeconds) {
        ++tiltSamples_;
        tiltCentre_ += (a.x - tiltCentre_) / static_cast<float>(tiltSamples_);
    }
    // Auto gas follows the gas button's presence: nothing before "Go", in the pause or after
    // the finish, when the driving panel is down.
    const bool autoGas =
        KIV_Settings::autoAccelerate && KIV_UIButton::Find(KIV_ButtonType::Gas) != nullptr;
    throttleInput = autoGas || KIV_UIButton::Held(KIV_ButtonType::Gas) ? 1.0f : 0.0f;
    brakeInput = KIV_UIButton::Held(KIV_ButtonType::Brake) ? 1.0f : 0.0f;
    nitroInput = KIV_UIButton::Held(KIV_ButtonType::Nitro);

    float steerTarget = 0;
    if (KIV_Settings::useTiltSteering) {
        const float tilt = a.x - tiltCentre_;
        const float beyond = std::max(0.0f, std::fabs(tilt) - KIV_Settings::tiltDeadZone);
        const float target =
            std::clamp(std::copysign(beyond * KIV_Settings::tiltSensitivity, tilt), -1.0f, 1.0f);
        const float k = 1.0f - std::exp(-KIV_Settings::tiltSmoothing * dt);
        smoothedTilt_ += (target - smoothedTilt_) * k;
        steerTarget = smoothedTilt_;
    } else if (KIV_SteeringWheel* wheel =
                   KIV_Settings::useSteeringWheel ? KIV_SteeringWheel::Active() : nullptr) {
        steerTarget = std::clamp(wheel->steer(), -1.0f, 1.0f);
    } else {
        // Keys and buttons: full lock while held, the ramp below makes it steady.
        float target = 0;
        if (KIV_UIButton::Held(KIV_ButtonType::Left)) target -= 1;
        if (KIV_UIButton::Held(KIV_ButtonType::Right)) target += 1;
        steerTarget = target;
    }
    // Whatever the scheme, the wheels follow the hands at a rate a player can control.
    steerInput = handling::RampSteer(steerInput, steerTarget, dt);
}

void KIV_CarController::UpdateNitro(float dt) {
    nitroActive_ = controlEnabled && nitroInput && nitroReserve > 0;
    if (nitroActive_) nitroReserve = std::max(0.0f, nitroReserve - nitroBurnRate * dt);
    nitroReserve = std::clamp(nitroReserve, 0.0f, 100.0f);
    if (!isPlayerCar()) return;
    if (nitroBar) nitroBar->fillAmount = nitroReserve / 100.0f;
    if (followCamera)
        followCamera->maxFieldOfView = nitroActive_ ? nitroFieldOfView : normalFieldOfView;
}

void KIV_CarController::FixedUpdate() { ApplyToVehicle(); }

void KIV_CarController::ApplyToVehicle() {
    VehicleControl* v = vehicle_;
    if (!v) return;
    if (basePower_ < 0) basePower_ = v->carSetting.carPower;
    // Every car of the package drives through the model's player path: the package decides
    // the inputs, the model only turns them into torques.
    v->vehicleMode = VehicleMode::Player;
    v->activeControl = controlEnabled;
    const float throttle = std::clamp(throttleInput, 0.0f, 1.0f);
    const float braking = std::clamp(brakeInput, 0.0f, 1.0f);
    const bool burning = controlEnabled && nitroActive_;
    v->carSetting.carPower = burning ? basePower_ * nitroPowerFactor : basePower_;
    if (!controlEnabled) return;  // the model holds a car without control still
    // A negative pedal brakes while rolling forward and reverses from a standstill.
    v->accelFwd = braking > 0.05f ? 0.0f : throttle;
    v->accelBack = braking > 0.05f ? -braking : 0.0f;
    v->steer = std::clamp(steerInput, -1.0f, 1.0f);
    v->brake = false;
    v->shift = burning;
}

bool KIV_CarController::RespawnPose(Vec3& position, Quat& rotation) const {
    if (ai_ && ai_->isActiveAndEnabled() && ai_->route_ && ai_->route_->count() > 1) {
        const KIV_AIWaypointsContainer& route = *ai_->route_;
        const int at =
            ai_->lastPassed_ >= 0 ? ai_->lastPassed_ : (ai_->current_ > 0 ? ai_->current_ - 1 : 0);
        position = route.Point(at);
        rotation = FacingAlong(position, route.Point(route.Next(at)), spawnRotation_);
        return true;
    }
    if (info_ && info_->lastPassedTrigger()) {
        position = info_->lastPassedTrigger()->position();
        const Transform* next = info_->nextLapTrigger.Get();
        rotation =
            next ? FacingAlong(position, next->position(), info_->lastPassedTrigger()->rotation())
                 : info_->lastPassedTrigger()->rotation();
        return true;
    }
    position = spawnPosition_;
    rotation = spawnRotation_;
    return true;
}

bool KIV_CarController::TryRespawn() {
    const double now = world().time().time;
    if (speed() > respawnMaxSpeed || now - lastRespawn_ < respawnCooldown) return false;
    PutBackOnTrack();
    return true;
}

void KIV_CarController::PutBackOnTrack() {
    World& w = world();
    Vec3 position;
    Quat rotation;
    if (!RespawnPose(position, rotation)) return;
    // Stand on whatever is below the point (checkpoints float above the road).
    Physics::RaycastHit hit;
    if (Physics::Raycast(w, position + Vec3(0, 4, 0), Vec3(0, -1, 0), 12, 0xFFFFFFFFu, hit) &&
        (!hit.collider || !hit.collider->isTrigger))
        position.y = hit.point.y;
    position.y += 0.6f;
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    if (Rigidbody* body = body_) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    lastRespawn_ = w.time().time;
    ++respawns_;
    offTrackFor_ = upsideDownFor_ = pinnedFor_ = 0;
    if (ai_) ai_->ResetRoute();
    if (Image* curtain = fadeCurtain.Get(); curtain && fadeSeconds > 0) {
        curtain->color.a = 1;
        curtainLeft_ = fadeSeconds;
    }
}

}  // namespace seabed
