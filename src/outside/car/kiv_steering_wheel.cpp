/*
 * Turns a finger's circling around the rectangle's centre into a clamped wheel angle, which runs
 * back to zero after release. One finger owns the wheel from a touch that began inside until it
 * ends or is cancelled, and may slide outside meanwhile. Active gives the wheel enabled last, or
 * null while that one is not active.
 */
#include <algorithm>
#include <cmath>

#include "outside/car/car_package.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed {

namespace {
float AngleAround(Vec2 centre, Vec2 point) {
    return std::atan2(point.y - centre.y, point.x - centre.x) * 57.2957795f;
}
}  // namespace

KIV_SteeringWheel* KIV_SteeringWheel::Active() {
    KIV_SteeringWheel* w = active_.Get();
    return w && w->isActiveAndEnabled() ? w : nullptr;
}

void KIV_SteeringWheel::OnEnable() {
    active_ = this;
    // Drop any earlier finger, or a stale id would block new touches from taking the wheel.
    finger_ = -1;
}

void KIV_SteeringWheel::Update() {
    World& w = world();
    const UiRect* rect = GetComponent<UiRect>();
    if (!rect) return;
    const Rect area = rect->WorldRect();
    const Vec2 centre = area.center();
    const UiSystem ui(w);
    bool held = false;
    for (const Touch& t : w.input().touches()) {
        const Vec2 p = ui.ScreenToCanvas(t.position);
        if (finger_ < 0 && t.phase == TouchPhase::Began && area.Contains(p)) {
            finger_ = t.fingerId;
            lastFingerAngle_ = AngleAround(centre, p);
        }
        if (t.fingerId != finger_) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            finger_ = -1;
            continue;
        }
        held = true;
        const float a = AngleAround(centre, p);
        float delta = a - lastFingerAngle_;
        // Angles wrap at 180: going from 179 to -179 gives -358, which becomes the real step of 2
        // degrees.
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        lastFingerAngle_ = a;
        // Screen angles grow anticlockwise; turning the wheel clockwise steers right.
        angle = std::clamp(angle - delta, -maxAngle, maxAngle);
    }
    if (!held && finger_ < 0) {
        const float step = returnSpeed * w.time().deltaTime;
        // Stopping at zero keeps a large step from swinging past the centre.
        angle = angle > 0 ? std::max(0.0f, angle - step) : std::min(0.0f, angle + step);
    }
    // The graphic turns with the wheel: clockwise on screen for a positive (rightward) angle.
    transform().SetLocalEulerAngles(Vec3(0, 0, -angle));
}

}  // namespace seabed
