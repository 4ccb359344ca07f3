#pragma once
// Turns its object about the vertical axis every frame by an amount shaped by a curve of the
// time since it started (showroom pieces, signs). Any tilt the object had is dropped.
#include "platform/animation_curve.hpp"
#include "platform/component.hpp"

namespace seabed {

class Rotator final : public Component {
public:
    AnimationCurve curve{{{0, 1}}};  // degrees per frame against elapsed seconds
    float speed = 1;                 // multiplier of the curve
    float time = 0;                  // elapsed scaled seconds

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("curve", curve);
        v.field("speed", speed);
        v.field("time", time);
    }
};

}  // namespace seabed
