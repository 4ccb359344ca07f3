#include "vehicle/light_animation.hpp"

#include "platform/game_object.hpp"
#include "platform/light.hpp"
#include "platform/world.hpp"

namespace seabed {

float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (t <= b.time) {
            const float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

void LightAnimation::Update() {
    Light* light = GetComponent<Light>();
    if (!light) return;
    const float end = lightIntenseCurve.LastTime();
    if (lightIntenseAnimTime <= end) {
        light->intensity = lightIntenseCurve.Evaluate(lightIntenseAnimTime);
        lightIntenseAnimTime += world().time().deltaTime;
    } else if (m_LoopAnimation) {
        light->intensity = m_DefaultIntensity;
        lightIntenseAnimTime = 0;
    } else if (disableOnAnimEnd) {
        light->SetEnabled(false);
    }
}

}  // namespace seabed
