/*
 * Swings an object on a sine wave around the rotation it had at Awake. Awake must run first,
 * because Update relies on the rest pose and unit axis stored there.
 */
#include "presentation/sway.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace seabed {

void Sway::Awake() {
    rest_ = transform().localRotation;
    const float len = glm::length(axis);
    // Negated so that a NaN length takes the fallback too.
    if (!(len > 1e-6f)) {
        log::Error("Sway on '{}': zero axis, swinging about z", gameObject().name);
        unitAxis_ = Vec3(0, 0, 1);
    } else {
        unitAxis_ = axis / len;
    }
}

void Sway::Update() {
    constexpr float kTwoPi = 6.28318530718f;
    const float t = static_cast<float>(world().time().time) + phase;
    const float angle = glm::radians(amplitude * std::sin(kTwoPi * frequency * t));
    // Starting from rest_ each frame keeps rounding errors from building up.
    transform().localRotation = rest_ * glm::angleAxis(angle, unitAxis_);
}

}  // namespace seabed
