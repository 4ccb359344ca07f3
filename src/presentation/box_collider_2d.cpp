/*
 * Finds which touch box lies under a world point. OverlapPoint filters objects by state and layer,
 * then asks ContainsPoint; where boxes overlap, the earliest in the world's object list wins,
 * whatever its depth.
 */
#include "presentation/box_collider_2d.hpp"

#include <cmath>

#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace seabed {

bool BoxCollider2D::ContainsPoint(Vec2 p) const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    const Vec3 centre = t.position();
    const float cx = centre.x + offset.x * scale.x;
    const float cy = centre.y + offset.y * scale.y;
    // A mirrored object has negative scale; without abs its bounds would swap and no point could
    // match.
    const float hx = std::abs(size.x * scale.x) * 0.5f;
    const float hy = std::abs(size.y * scale.y) * 0.5f;
    return p.x >= cx - hx && p.x <= cx + hx && p.y >= cy - hy && p.y <= cy + hy;
}

BoxCollider2D* BoxCollider2D::OverlapPoint(const World& world, Vec2 p, int layerMask) {
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->destroyed()) continue;
        const int layer = object->layer;
        // The range check comes first because shifting by a negative or oversized count is
        // undefined.
        if (layer < 0 || layer > 31 || (layerMask & (1 << layer)) == 0) continue;
        auto* box = object->GetComponent<BoxCollider2D>();
        if (box && box->enabled() && box->ContainsPoint(p)) return box;
    }
    return nullptr;
}

}  // namespace seabed
