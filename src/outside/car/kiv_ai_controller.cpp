// The opponent driver: pure pursuit of a point a little ahead on the route, a speed chosen
// from the braking zones and the bends ahead, and a respawn when the car stays stuck.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "outside/car/car_package.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"

namespace seabed {

namespace {

constexpr float kBrakingDecel = 9.0f;   // m/s^2 the driver plans to brake with
constexpr float kPlanDistance = 70.0f;  // metres of route looked at for bends
constexpr float kUpsideDown = 0.3f;     // up.y below this counts as stuck
constexpr float kPassingSpeed = 2.5f;   // m/s a driver edges past a car that has stopped

float FlatDistance(const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace

void KIV_AIController::AvoidTraffic(const Pose& pose, Vec3& target, float& desired) const {
    const float speed = pose.speed;
    for (const Ref<KIV_CarController>& ref : KIV_CarController::All()) {
        const KIV_CarController* other = ref.Get();
        if (!other || other == car_) continue;
        const Vec3 rel = pose.toLocal * (other->transform().position() - pose.at);
        if (rel.z < 1.0f || rel.z > trafficLookAhead || std::fabs(rel.x) > trafficLane) continue;
        const float otherSpeed = other->speed();
        if (otherSpeed > speed - 0.5f && rel.z > followGap * 0.5f) continue;  // not closing in
        // Pass on the side away from it; straight behind, on the side of our aim.
        const Vec3 aim = pose.toLocal * (target - pose.at);
        const float side =
            std::fabs(rel.x) > 0.4f ? (rel.x > 0 ? -1.0f : 1.0f) : (aim.x >= 0 ? 1.0f : -1.0f);
        // A stopped car is passed wider: there is no time to drift past it.
        const float offset = otherSpeed < 2.0f ? passOffset * 1.5f : passOffset;
        target += (pose.rotation * Vec3(1, 0, 0)) * (side * offset);
        // Close behind: follow at its pace rather than shove it along (edging past a stopped
        // car at walking pace).
        if (rel.z < followGap && std::fabs(rel.x) < trafficLane * 0.7f)
            desired = std::min(desired, std::max(kPassingSpeed, otherSpeed - 1.0f));
    }
}

void KIV_AIController::RefreshPlan() {
    const int n = route_->count();
    if (route_ == planRoute_ && n == planCount_ && cornerGrip == planGrip_ &&
        route_->brakeZones == planZones_)
        return;
    planRoute_ = route_;
    planCount_ = n;
    planGrip_ = cornerGrip;
    planZones_ = route_->brakeZones;
    plan_.assign(static_cast<std::size_t>(n), PlannedWaypoint{});
    for (int k = 0; k < n; ++k) {
        const Vec3 a = route_->Point(k - 1 < 0 ? k - 1 + n : k - 1);
        const Vec3 b = route_->Point(k);
        const Vec3 c = route_->Point(route_->Next(k));
        Vec3 u = b - a, v = c - b;
        u.y = v.y = 0;
        const float lu = glm::length(u), lv = glm::length(v);
        float limit = route_->ZoneSpeed(k);
        if (lu > 1e-3f && lv > 1e-3f) {
            const float cosTurn = std::clamp(glm::dot(u, v) / (lu * lv), -1.0f, 1.0f);
            const float turn = std::acos(cosTurn);
            if (turn > 0.02f) {
                const float radius = 0.5f * (lu + lv) / turn;
                limit = std::min(limit, std::sqrt(cornerGrip * radius));
            }
        }
        plan_[static_cast<std::size_t>(k)] = {limit, lv};
    }
}

void KIV_AIController::Start() {
    car_ = GetComponent<KIV_CarController>();
    if (car_) car_->ai_ = this;
    ResetRoute();
}

void KIV_AIController::ResetRoute() {
    route_ = waypointsContainer.Get();
    planRoute_ = nullptr;  // a route made where an old one was is planned anew
    stuckFor_ = 0;
    if (!route_ || route_->count() == 0) {
        current_ = lastPassed_ = -1;
        return;
    }
    const Vec3 at = transform().position();
    int nearest = route_->NearestIndex(at);
    // The nearest point may lie behind the car; aim at the one after it then.
    const Vec3 p = route_->Point(nearest);
    const Vec3 q = route_->Point(route_->Next(nearest));
    if (glm::dot(q - p, at - p) > 0) nearest = route_->Next(nearest);
    current_ = nearest;
    lastPassed_ = (nearest - 1 + route_->count()) % route_->count();
}

void KIV_AIController::Update() {
    if (!car_) return;
    if (waypointsContainer.Get() != route_ || current_ < 0) ResetRoute();
    if (!route_ || current_ < 0) return;
    // The route's points, read once: the walks below index them directly.
    const std::vector<Vec3>& points = route_->Points();
    const int n = static_cast<int>(points.size());
    if (n == 0) return;
    const auto point = [&points](int i) { return points[static_cast<std::size_t>(i)]; };
    const auto next = [n](int i) { return i + 1 < n ? i + 1 : 0; };
    current_ %= n;  // a route that lost waypoints since
    World& w = world();
    const float dt = w.time().deltaTime;
    const Transform& t = transform();
    Pose pose;
    pose.at = t.position();
    pose.rotation = t.rotation();
    pose.toLocal = glm::inverse(pose.rotation);
    pose.speed = car_->speed();
    const Vec3 at = pose.at;

    // Passed waypoints: close enough, or beyond the point along the route.
    for (int guard = 0; guard < n; ++guard) {
        const Vec3 p = point(current_);
        const Vec3 q = point(next(current_));
        const bool reached = FlatDistance(at, p) < reachDistance;
        const bool beyond = glm::dot(q - p, at - p) > 0;
        if (!reached && !beyond) break;
        lastPassed_ = current_;
        current_ = next(current_);
    }

    // Aim point: `lookAhead` metres along the route from the car.
    Vec3 from = at;
    Vec3 target = point(current_);
    float remaining = lookAhead;
    int index = current_;
    for (int guard = 0; guard < n; ++guard) {
        const Vec3 to = point(index);
        const float d = FlatDistance(from, to);
        if (d >= remaining) {
            target = from + (to - from) * (remaining / std::max(d, 1e-4f));
            break;
        }
        remaining -= d;
        from = to;
        target = to;
        index = next(index);
    }
    // Speed: the slowest of the straight-line limit, the braking zones and the bends ahead,
    // each reachable with planned braking from here.
    RefreshPlan();
    float desired = maxSpeed;
    float travelled = FlatDistance(at, point(current_));
    int k = current_;
    for (int guard = 0; guard < n && travelled < kPlanDistance; ++guard) {
        const PlannedWaypoint& p = plan_[static_cast<std::size_t>(k)];
        const float reachable = std::sqrt(p.limit * p.limit + 2 * kBrakingDecel * travelled);
        desired = std::min(desired, reachable);
        travelled += p.leg;
        k = next(k);
    }

    AvoidTraffic(pose, target, desired);
    const Vec3 local = pose.toLocal * (target - at);
    const float aimError = std::atan2(local.x, local.z) * 57.2957795f;
    const float steer = std::clamp(aimError / maxSteerAngle, -1.0f, 1.0f);

    const float speed = pose.speed;
    float throttle = 0, brake = 0;
    if (speed < desired - 1.0f)
        throttle = 1;
    else if (speed > desired + 1.5f)
        brake = std::clamp((speed - desired) / 6.0f, 0.2f, 1.0f);
    else
        throttle = 0.35f;
    // Sharp aim errors need a slower car more than any bend estimate says.
    if (std::fabs(aimError) > 50 && speed > 8) {
        throttle = 0;
        brake = std::max(brake, 0.5f);
    }
    car_->steerInput = steer;
    car_->throttleInput = throttle;
    car_->brakeInput = speed < 0.5f && throttle > 0 ? 0 : brake;
    car_->nitroInput = false;

    // Stuck: allowed to drive but not moving (against a wall, on its roof) for a while.
    const bool upsideDown = (pose.rotation * Vec3(0, 1, 0)).y < kUpsideDown;
    if (car_->controlEnabled && (speed < stuckSpeed || upsideDown))
        stuckFor_ += dt;
    else
        stuckFor_ = 0;
    if (stuckFor_ >= stuckTime && car_->TryRespawn()) stuckFor_ = 0;
}

}  // namespace seabed
