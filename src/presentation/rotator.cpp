#include "presentation/rotator.hpp"

#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace seabed {

void Rotator::Update() {
    time += world().time().deltaTime;
    // Per frame on purpose: a paused game freezes `time` but the turn still happens.
    const float yaw = transform().eulerAngles().y + curve.Evaluate(time) * speed;
    transform().SetEulerAngles(Vec3(0, yaw, 0));
}

}  // namespace seabed
