#pragma once
// A flat box in the world's x-y plane that 2D screens use as a touch target. Ignores rotation:
// 2D screens lay their targets out axis-aligned.
#include "platform/component.hpp"
#include "platform/types.hpp"

namespace seabed {

class BoxCollider2D final : public Component {
public:
    static constexpr int kAllLayers = -1;

    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    bool ContainsPoint(Vec2 worldPoint) const;
    // The first enabled collider on an active object whose layer is in `layerMask` and whose box
    // holds the point, or null.
    static BoxCollider2D* OverlapPoint(const World& world, Vec2 worldPoint,
                                       int layerMask = kAllLayers);

    template <class V>
    void Reflect(V& v) {
        v.field("size", size);
        v.field("offset", offset);
    }
};

}  // namespace seabed
