#pragma once
// LightAnimation: plays a light's intensity along a curve, once or in a loop (flashes, blinkers).
#include <vector>

#include "platform/component.hpp"

namespace seabed {

struct CurveKey {
    float time = 0;
    float value = 0;
    template <class V>
    void Reflect(V& v) {
        v.field("time", time);
        v.field("value", value);
    }
};

// Piecewise-linear curve over time; before the first key and after the last it holds.
struct AnimationCurve {
    std::vector<CurveKey> keys;
    float Evaluate(float t) const;
    float LastTime() const { return keys.empty() ? 0.0f : keys.back().time; }
    template <class V>
    void Reflect(V& v) {
        v.field("keys", keys);
    }
};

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
