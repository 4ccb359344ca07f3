#pragma once
// LightAnimation: plays a light's intensity along a curve, once or in a loop (flashes, blinkers).
#include <vector>

#include "platform/animation_curve.hpp"
#include "platform/component.hpp"

namespace seabed {

class LightAnimation final : public Component {
public:
    AnimationCurve lightIntenseCurve;
    float m_DefaultIntensity = 1;
    bool disableOnAnimEnd = false;
    bool m_LoopAnimation = false;
    float lightIntenseAnimTime = 0;

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("lightIntenseCurve", lightIntenseCurve);
        v.field("m_DefaultIntensity", m_DefaultIntensity);
        v.field("disableOnAnimEnd", disableOnAnimEnd);
        v.field("m_LoopAnimation", m_LoopAnimation);
        v.field("lightIntenseAnimTime", lightIntenseAnimTime);
    }
};

}  // namespace seabed
