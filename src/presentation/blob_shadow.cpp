#include "presentation/blob_shadow.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/rendering.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {
constexpr int kLowQuality = 0;
constexpr std::uint32_t kEveryLayer = 0xFFFFFFFFu;
}  // namespace

void BlobShadow::Start() {
    // Nothing draws the patch in a headless world: no ray per frame for it.
    if (!world().app().headless) renderer_ = GetComponent<MeshRenderer>();
}

void BlobShadow::LateUpdate() {
    if (!renderer_) return;
    const bool shown = world().app().qualityLevel() != kLowQuality;
    if (renderer_->enabled() != shown) {
        renderer_->SetEnabled(shown);
        placed_ = false;
    }
    if (!shown || (placed_ && !everyFrame)) return;
    Place();
}

void BlobShadow::Place() {
    const Transform* owner = transform().parent();
    if (!owner) return;
    const Vec3 origin = owner->position() + Vec3(0, rayStart, 0);
    Physics::RaycastHit hit;
    if (!Physics::Raycast(world(), origin, Vec3(0, -1, 0), maxHeight, kEveryLayer, hit)) {
        renderer_->color.a = 0;
        return;
    }
    placed_ = true;
    const Vec3 up = glm::normalize(hit.normal);
    // The owner's heading laid flat on the ground, so a long shadow stays under a long car.
    Vec3 ahead = owner->forward() - up * glm::dot(owner->forward(), up);
    if (glm::length(ahead) < 1e-3f) ahead = glm::abs(up.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    ahead = glm::normalize(ahead - up * glm::dot(ahead, up));
    transform().SetPosition(hit.point + up * lift);
    transform().SetRotation(glm::quat_cast(glm::mat3(glm::cross(up, ahead), up, ahead)));
    renderer_->color.a = opacity * std::clamp(1.0f - hit.distance / maxHeight, 0.0f, 1.0f);
}

}  // namespace seabed
