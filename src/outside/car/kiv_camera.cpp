/*
 * Chases a target from behind and above, widening the view as its body speeds up. LateUpdate
 * settles the field of view first, because the following distance is derived from it, then places
 * and aims the camera. The last target position and the following flag carry over between frames;
 * a lost or changed target clears the flag, so the next placement jumps straight to the desired
 * spot.
 */
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "outside/car/car_package.hpp"
#include "platform/camera.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"

namespace seabed {

namespace {
// The clamp keeps the half angle off zero and below 90 degrees, so the ratio of two results stays
// finite.
float TanHalf(float degrees) {
    return std::tan(glm::radians(std::clamp(degrees, 1.0f, 170.0f)) * 0.5f);
}
}  // namespace

void KIV_Camera::LateUpdate() {
    const Transform* t = target.Get();
    if (!t) {
        following_ = false;
        return;
    }
    const float dt = world().time().deltaTime;
    Camera* camera = camera_.Get();
    if (!camera) camera_ = camera = GetComponent<Camera>();
    if (bodyOf_ != t) {
        bodyOf_ = t;
        body_ = t->gameObject().GetComponent<Rigidbody>();
        following_ = false;
    }
    if (camera) {
        const float speed = body_ ? glm::length(body_->velocity()) : 0.0f;
        const float top = std::max(maxFieldOfView, minFieldOfView);
        const float wanted = minFieldOfView + (top - minFieldOfView) *
                                                  std::clamp(speed / speedForMaxFov, 0.0f, 1.0f);
        const float f = dt > 0 ? 1.0f - std::exp(-fovSpeed * dt) : 0.0f;
        // The cap makes a lowered maximum take effect at once, while changes below it are eased.
        camera->fieldOfView =
            std::min(camera->fieldOfView + (wanted - camera->fieldOfView) * f, top);
    }
    // Closer as the view widens, so the car keeps most of its size on screen.
    const float fov = camera ? camera->fieldOfView : minFieldOfView;
    // With a minimum of 60 degrees and a current 90, this is 0.577 / 1 = 0.577 of the distance,
    // unless closestShare is larger.
    const float share = std::clamp(TanHalf(minFieldOfView) / TanHalf(fov), closestShare, 1.0f);

    Vec3 back = t->forward();
    back.y = 0;
    // A target pointing straight up or down has no level direction, and normalizing a zero vector
    // would give NaN.
    if (glm::length(back) < 1e-3f) back = Vec3(0, 0, 1);
    back = glm::normalize(back);
    const Vec3 desired = t->position() - back * (distance * share) + Vec3(0, height, 0);
    Transform& me = transform();
    // Carried along with the car; only the swing towards the place behind it is smoothed.
    Vec3 position = following_ ? me.position() + (t->position() - lastTargetPosition_) : desired;
    const float k = dt > 0 ? 1.0f - std::exp(-followSpeed * dt) : 0.0f;
    position += (desired - position) * k;
    me.SetPosition(position);
    me.LookAt(t->position() + Vec3(0, lookHeight, 0));
    lastTargetPosition_ = t->position();
    following_ = true;
}

}  // namespace seabed
