#include "presentation/cam_rotate.hpp"

#include <algorithm>

#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace seabed {

void CamRotate::Update() {
    Transform* turned = target.Get();
    if (!turned) return;
    const float dt = world().time().deltaTime;
    const float factor = std::clamp(kFollowRate * dt, 0.0f, 1.0f);
    // A paused rig must stay exactly put: even a zero-factor slerp re-rounds the quaternion.
    if (Transform* rig = camObj.Get(); rig && factor > 0)
        rig->SetRotation(glm::slerp(rig->rotation(), turned->rotation(), factor));
    const Input& input = world().input();
    if (input.GetMouseButtonDown(0)) {
        prevPos = input.mousePosition();
    } else if (input.GetMouseButton(0)) {
        // Dragging works in pixels, not time, so it still turns while the game is paused.
        const Vec2 pointer = input.mousePosition();
        turned->Rotate(Vec3(0, (pointer.x - prevPos.x) / kPixelsPerDegree, 0));
        prevPos = pointer;
    } else {
        turned->Rotate(Vec3(0, speed * dt, 0));
    }
}

}  // namespace seabed
