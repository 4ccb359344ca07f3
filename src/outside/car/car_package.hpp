#pragma once
// The car package as the game sees it: the components that vehicle templates and the gameplay
// scene carry. The game only configures and nudges them; how a vehicle drives, how an opponent
// picks its line and how the camera follows is the package's own business (src/outside/car/).
//
//   KIV_CarController        on every vehicle: control switch, respawn, nitro, driving inputs
//   KIV_AIController         on opponents (and the autopilot player): follows a container
//   KIV_AIWaypointsContainer a closed route: its children in order, with braking zones
//   KIV_Camera               the follow camera (a Camera on the same object)
//   KIV_UIButton             gas, brake, left, right, nitro; pressed while held
//   KIV_SteeringWheel        on-screen wheel: drag angle to steering
//   KIV_Settings             class-wide steering scheme switches (buttons, tilt, wheel)
//   KIV_ControlsLayout       shows the steering controls of the chosen scheme
#include <array>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/transform.hpp"
#include "platform/types.hpp"
#include "platform/ui.hpp"

namespace seabed {

class Transform;
class Rigidbody;
class Camera;
class VehicleControl;
class InfoList;
class KIV_AIController;
class KIV_CarController;
class KIV_Camera;

// Steering schemes. Both switches false: the on-screen buttons steer.
class KIV_Settings final : public Component {
public:
    static inline bool useTiltSteering = false;
    static inline bool useSteeringWheel = false;
    // Tilt: accelerometer x around the centre taken during the countdown.
    static inline float tiltDeadZone = 0.05f;    // g; smaller tilts steer straight
    static inline float tiltSensitivity = 2.5f;  // steering per g beyond the dead zone
    static inline float tiltSmoothing = 8.0f;    // 1/s; how fast steering follows the tilt
    // A centre the player calibrated replaces the one taken during the countdown.
    static inline bool tiltCalibrated = false;
    static inline float tiltCalibratedCentre = 0;  // accelerometer x, g
    // The gas is held for the player whenever the driving controls are up; braking still wins.
    static inline bool autoAccelerate = false;

    template <class V>
    void Reflect(V&) {}
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("useTiltSteering", useTiltSteering);
        v.field("useSteeringWheel", useSteeringWheel);
        v.field("tiltDeadZone", tiltDeadZone);
        v.field("tiltSensitivity", tiltSensitivity);
        v.field("tiltSmoothing", tiltSmoothing);
        v.field("tiltCalibrated", tiltCalibrated);
        v.field("tiltCalibratedCentre", tiltCalibratedCentre);
        v.field("autoAccelerate", autoAccelerate);
    }
};

// On the driving panel: when shown, it shows the left/right buttons for the buttons scheme,
// the wheel for the wheel scheme and neither for tilt (pedals and nitro stay in every scheme).
class KIV_ControlsLayout final : public Component {
public:
    std::vector<Ref<GameObject>> steeringButtons;
    Ref<GameObject> steeringWheel;

    void OnEnable() override;

    template <class V>
    void Reflect(V& v) {
        v.field("steeringButtons", steeringButtons);
        v.field("steeringWheel", steeringWheel);
    }
};

enum class KIV_ButtonType { Gas = 0, Brake = 1, Left = 2, Right = 3, Nitro = 4 };

// One on-screen driving button. `pressed` is what keyboards and tests set; a finger holding
// the Button on the same object counts too.
class KIV_UIButton final : public Component {
public:
    KIV_ButtonType buttonType = KIV_ButtonType::Gas;
    bool pressed = false;

    bool isPressed() const;
    // The enabled button of that kind in the running scene, or null.
    static KIV_UIButton* Find(KIV_ButtonType type);
    static bool Held(KIV_ButtonType type);

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v.field("buttonType", buttonType);
        v.field("pressed", pressed);
        v.prop("isPressed", &KIV_UIButton::isPressed);
    }

private:
    static inline std::array<Ref<KIV_UIButton>, 5> live_{};
};

// On-screen steering wheel: a touch that begins on its rectangle turns it by the change of the
// finger's angle around the centre; released, it springs back.
class KIV_SteeringWheel final : public Component {
public:
    float maxAngle = 180;     // degrees of wheel for full lock
    float returnSpeed = 360;  // degrees per second back to centre when released
    float angle = 0;

    float steer() const { return maxAngle > 0 ? angle / maxAngle : 0; }
    static KIV_SteeringWheel* Active();

    void OnEnable() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("maxAngle", maxAngle);
        v.field("returnSpeed", returnSpeed);
        v.field("angle", angle);
        v.prop("steer", &KIV_SteeringWheel::steer);
    }

private:
    static inline Ref<KIV_SteeringWheel> active_;
    int finger_ = -1;
    float lastFingerAngle_ = 0;
};

// A braking zone: from waypoint `from` up to waypoint `to` (inclusive, wrapping) the opponent
// slows to `targetSpeed` (metres per second).
struct KIV_BrakeZone {
    int from = 0;
    int to = 0;
    float targetSpeed = 10;

    bool operator==(const KIV_BrakeZone&) const = default;

    template <class V>
    void Reflect(V& v) {
        v.field("from", from);
        v.field("to", to);
        v.field("targetSpeed", targetSpeed);
    }
};

// A route: the children of its object, in order, closing back to the first.
class KIV_AIWaypointsContainer final : public Component {
public:
    std::vector<KIV_BrakeZone> brakeZones;

    int count() const;
    Vec3 Point(int index) const;  // index wraps
    // Every waypoint's position in route order, for a driver's walk along the route each frame.
    const std::vector<Vec3>& Points() const;
    int Next(int index) const;
    // The slowest braking zone covering the waypoint, or a very large speed.
    float ZoneSpeed(int index) const;
    int NearestIndex(const Vec3& position) const;

    template <class V>
    void Reflect(V& v) {
        v.field("brakeZones", brakeZones);
        v.prop("count", &KIV_AIWaypointsContainer::count);
    }

private:
    void Refresh() const;
    mutable std::vector<Vec3> points_;
    mutable int cachedChildren_ = -1;
};

// Drives its vehicle's controller along a route through the same inputs a player gives.
// A car that stays slower than `stuckSpeed` for `stuckTime` while allowed to drive respawns
// at its last passed waypoint.
class KIV_AIController final : public Component {
public:
    Ref<KIV_AIWaypointsContainer> waypointsContainer;
    float maxSpeed = 30;       // metres per second on a straight
    float lookAhead = 9;       // metres along the route the car aims at
    float reachDistance = 8;   // a waypoint this close counts as passed
    float cornerGrip = 9;      // lateral acceleration the car may use in a bend, m/s^2
    float maxSteerAngle = 30;  // degrees of aim error that give full steering
    float stuckSpeed = 1.5f;
    float stuckTime = 4;
    // Traffic: a slower car up to `trafficLookAhead` metres ahead within `trafficLane` metres
    // of our line is passed `passOffset` metres to its side, and one right in front is
    // followed at its speed instead of pushed.
    float trafficLookAhead = 22;
    float trafficLane = 3.2f;
    float passOffset = 3.5f;
    float followGap = 9;

    int currentWaypoint() const { return current_; }
    int lastPassedWaypoint() const { return lastPassed_; }
    float stuckSeconds() const { return stuckFor_; }
    // Starts the route again from the waypoint nearest the car (after a respawn or a new route).
    void ResetRoute();

    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("waypointsContainer", waypointsContainer);
        v.field("maxSpeed", maxSpeed);
        v.field("lookAhead", lookAhead);
        v.field("reachDistance", reachDistance);
        v.field("cornerGrip", cornerGrip);
        v.field("maxSteerAngle", maxSteerAngle);
        v.field("stuckSpeed", stuckSpeed);
        v.field("stuckTime", stuckTime);
        v.field("trafficLookAhead", trafficLookAhead);
        v.field("trafficLane", trafficLane);
        v.field("passOffset", passOffset);
        v.field("followGap", followGap);
        v.prop("currentWaypoint", &KIV_AIController::currentWaypoint);
        v.prop("lastPassedWaypoint", &KIV_AIController::lastPassedWaypoint);
        v.prop("stuckSeconds", &KIV_AIController::stuckSeconds);
        v.op("ResetRoute", &KIV_AIController::ResetRoute);
    }

private:
    friend class KIV_CarController;
    // The car's pose, read once a frame: the world position, rotation and its inverse.
    struct Pose {
        Vec3 at;
        Quat rotation;
        Quat toLocal;
        float speed;  // m/s, the body's as the last physics step left it
    };
    // Moves the aim point round a slower car ahead and caps the speed behind one that cannot
    // be passed yet.
    void AvoidTraffic(const Pose& pose, Vec3& target, float& desired) const;
    // The speed each waypoint allows (its braking zone, its bend at `cornerGrip`) and the flat
    // length of the leg after it depend on the route alone: worked out once for it, again only
    // when the route, its waypoints, its zones or the grip change.
    struct PlannedWaypoint {
        float limit = 0;
        float leg = 0;
    };
    void RefreshPlan();
    std::vector<PlannedWaypoint> plan_;
    const KIV_AIWaypointsContainer* planRoute_ = nullptr;
    int planCount_ = -1;
    float planGrip_ = 0;
    std::vector<KIV_BrakeZone> planZones_;
    KIV_CarController* car_ = nullptr;
    const KIV_AIWaypointsContainer* route_ = nullptr;
    int current_ = -1;
    int lastPassed_ = -1;
    float stuckFor_ = 0;
};

// The vehicle controller on every car. While `controlEnabled` is off the car does not drive.
// Inputs come from the on-screen controls on the player's car, from a KIV_AIController
// otherwise (and on the player's car under autopilot).
class KIV_CarController final : public Component {
public:
    bool controlEnabled = true;

    // Respawn limits: only when slower than this (m/s), and at most once per cooldown.
    float respawnMaxSpeed = 6;
    float respawnCooldown = 3;
    // Mistakes the car recovers from by itself, player or opponent, once control is on: all
    // grounded wheels on `offTrackTag` (the open sea floor) for `offTrackTime`, upside down
    // for `upsideDownTime`, held still with the gas on (pinned to a barrier) for `pinnedTime`,
    // or `fallDepth` metres below where it started puts it back at its last passed checkpoint
    // at once, whatever its speed.
    std::string offTrackTag = "Sand";
    float offTrackTime = 4;
    float upsideDownTime = 2;
    float pinnedTime = 4;
    float fallDepth = 8;

    // Nitro: a reserve of 0..100 burnt while the nitro input is held.
    float nitroReserve = 100;
    float nitroBurnRate = 25;       // reserve per second
    float nitroPowerFactor = 1.6f;  // engine power while burning
    float normalFieldOfView = 60;   // the follow camera's limit without nitro
    float nitroFieldOfView = 100;   // ... and while nitro burns
    // The player car's hooks, handed over by the session when it spawns the car: the HUD's
    // nitro gauge (fill = reserve / 100) and the follow camera whose limit nitro raises.
    Ref<Image> nitroBar;
    Ref<KIV_Camera> followCamera;
    // A screen-wide black image: when the player's car is put back the view goes black at
    // once and clears over `fadeSeconds`, so the jump reads as a cut. Opponents have none and
    // just reappear.
    Ref<Image> fadeCurtain;
    float fadeSeconds = 0.3f;

    // Driving inputs, written each frame by the controls or the opponent driver.
    float throttleInput = 0;  // 0..1
    float brakeInput = 0;     // 0..1
    float steerInput = 0;     // -1 (left) .. 1 (right)
    bool nitroInput = false;

    // Puts the car back on the track at its last passed checkpoint (or waypoint), facing along
    // the track, if it is slow enough and the cooldown has passed. Returns whether it did.
    bool TryRespawn();
    void Respawn() { TryRespawn(); }
    // The same without the limits: where mistakes end.
    void PutBackOnTrack();
    float offTrackSeconds() const { return offTrackFor_; }

    float speed() const;  // metres per second
    bool isNitroActive() const { return nitroActive_; }
    bool isPlayerCar() const;
    VehicleControl* vehicle() const { return vehicle_; }
    float tiltCentre() const { return tiltCentre_; }

    // Every enabled car controller of the running scene (at most a race's eight).
    static const std::vector<Ref<KIV_CarController>>& All() { return live_; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v.field("controlEnabled", controlEnabled);
        v.field("respawnMaxSpeed", respawnMaxSpeed);
        v.field("respawnCooldown", respawnCooldown);
        v.field("offTrackTag", offTrackTag);
        v.field("offTrackTime", offTrackTime);
        v.field("upsideDownTime", upsideDownTime);
        v.field("pinnedTime", pinnedTime);
        v.field("fallDepth", fallDepth);
        v.field("nitroReserve", nitroReserve);
        v.field("nitroBurnRate", nitroBurnRate);
        v.field("nitroPowerFactor", nitroPowerFactor);
        v.field("normalFieldOfView", normalFieldOfView);
        v.field("nitroFieldOfView", nitroFieldOfView);
        v.field("fadeSeconds", fadeSeconds);
        v.field("throttleInput", throttleInput);
        v.field("brakeInput", brakeInput);
        v.field("steerInput", steerInput);
        v.field("nitroInput", nitroInput);
        v.prop("speed", &KIV_CarController::speed);
        v.prop("tiltCentre", &KIV_CarController::tiltCentre);
        v.prop("isNitroActive", &KIV_CarController::isNitroActive);
        v.prop("respawnCount", &KIV_CarController::respawnCount);
        v.prop("offTrackSeconds", &KIV_CarController::offTrackSeconds);
        v.op("Respawn", &KIV_CarController::Respawn);
    }
    int respawnCount() const { return respawns_; }

private:
    void ReadPlayerControls(float dt);
    void UpdateNitro(float dt);
    void WatchForMistakes(float dt);
    void ClearCurtain(float dt);
    void ApplyToVehicle();
    bool RespawnPose(Vec3& position, Quat& rotation) const;
    friend class KIV_AIController;

    VehicleControl* vehicle_ = nullptr;
    Rigidbody* body_ = nullptr;
    InfoList* info_ = nullptr;
    KIV_AIController* ai_ = nullptr;
    Vec3 spawnPosition_{0};
    Quat spawnRotation_{1, 0, 0, 0};
    double lastRespawn_ = -1e9;
    int respawns_ = 0;
    float offTrackFor_ = 0;
    float upsideDownFor_ = 0;
    float pinnedFor_ = 0;
    float curtainLeft_ = 0;  // seconds until the fade curtain is clear again
    bool nitroActive_ = false;
    float smoothedTilt_ = 0;
    float tiltCentre_ = 0;
    int tiltSamples_ = 0;
    float basePower_ = -1;
    static inline std::vector<Ref<KIV_CarController>> live_;
};

// Follows a target from behind and above. The field of view widens with speed up to
// `maxFieldOfView`, which the player's nitro raises; as it widens the camera closes in on the
// car, so a burst of nitro reads as a push into the scenery rather than the car shrinking
// away. The camera moves with the car and smooths only its swing round it, so it keeps its
// distance however fast the car goes.
class KIV_Camera final : public Component {
public:
    Ref<Transform> target;
    float distance = 7;
    float height = 3;
    float lookHeight = 1;
    float followSpeed = 6;  // 1/s
    float minFieldOfView = 55;
    float maxFieldOfView = 60;
    float speedForMaxFov = 40;   // m/s
    float fovSpeed = 3;          // 1/s
    float closestShare = 0.55f;  // of `distance`, at the widest field of view

    void SetTarget(Transform* t) { target = t; }
    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v.field("target", target);
        v.field("distance", distance);
        v.field("height", height);
        v.field("lookHeight", lookHeight);
        v.field("followSpeed", followSpeed);
        v.field("minFieldOfView", minFieldOfView);
        v.field("maxFieldOfView", maxFieldOfView);
        v.field("speedForMaxFov", speedForMaxFov);
        v.field("fovSpeed", fovSpeed);
        v.field("closestShare", closestShare);
    }

private:
    // This object's camera, looked up again only once it is gone.
    Ref<Camera> camera_;
    // The followed body, looked up again only when the target changes.
    const Transform* bodyOf_ = nullptr;
    Ref<Rigidbody> body_;
    Vec3 lastTargetPosition_{0};
    bool following_ = false;
};

}  // namespace seabed
