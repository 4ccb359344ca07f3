#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/camera.hpp"
#include "platform/car_package.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"

namespace seabed {

void KIV_Camera::LateUpdate() {
    const Transform* t = target.Get();
    if (!t) return;
    const float dt = world().time().deltaTime;
    Vec3 back = t->forward();
    back.y = 0;
    if (glm::length(back) < 1e-3f) back = Vec3(0, 0, 1);
    back = glm::normalize(back);
    const Vec3 desired = t->position() - back * distance + Vec3(0, height, 0);
    const float k = dt > 0 ? 1.0f - std::exp(-followSpeed * dt) : 0.0f;
    Transform& me = transform();
    me.SetPosition(me.position() + (desired - me.position()) * k);
    me.LookAt(t->position() + Vec3(0, lookHeight, 0));

    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    if (bodyOf_ != t) {
        bodyOf_ = t;
        body_ = t->gameObject().GetComponent<Rigidbody>();
    }
    const float speed = body_ ? glm::length(body_->velocity()) : 0.0f;
    const float top = std::max(maxFieldOfView, minFieldOfView);
    const float wanted =
        minFieldOfView + (top - minFieldOfView) * std::clamp(speed / speedForMaxFov, 0.0f, 1.0f);
    const float f = dt > 0 ? 1.0f - std::exp(-fovSpeed * dt) : 0.0f;
    camera->fieldOfView = std::min(camera->fieldOfView + (wanted - camera->fieldOfView) * f, top);
}

}  // namespace seabed
