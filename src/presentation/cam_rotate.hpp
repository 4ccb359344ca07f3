#pragma once
// The garage turntable: the shown object spins slowly by itself, a horizontal drag turns it by
// one degree per five pixels, and a camera rig swings after it smoothly.
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/types.hpp"

namespace seabed {

class Transform;

class CamRotate final : public Component {
public:
    static constexpr float kPixelsPerDegree = 5;
    static constexpr float kFollowRate = 10;  // slerp factor per second

    Ref<Transform> camObj;  // the rig that follows
    Ref<Transform> target;  // the object that turns
    float speed = 10;       // idle spin, degrees per second
    Vec2 prevPos{0};        // pointer position recorded last

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("camObj", camObj);
        v.field("target", target);
        v.field("speed", speed);
        v.field("prevPos", prevPos);
    }
};

}  // namespace seabed
