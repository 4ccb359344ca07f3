/*
 * Samples the curve at a running time and writes the result to the Light on the same object, until
 * the time passes the last key.
 */
#include "vehicle/light_animation.hpp"

#include "platform/game_object.hpp"
#include "platform/light.hpp"
#include "platform/world.hpp"

namespace seabed {

void LightAnimation::Update() {
    Light* light = GetComponent<Light>();
    if (!light) return;
    const float end = lightIntenseCurve.LastTime();
    if (lightIntenseAnimTime <= end) {
        light->intensity = lightIntenseCurve.Evaluate(lightIntenseAnimTime);
        lightIntenseAnimTime += world().time().deltaTime;
    } else if (m_LoopAnimation) {
        // The restart frame shows the default intensity; the curve resumes at 0 on the next
        // update.
        light->intensity = m_DefaultIntensity;
        lightIntenseAnimTime = 0;
    } else if (disableOnAnimEnd) {
        light->SetEnabled(false);
    }
}

}  // namespace seabed
