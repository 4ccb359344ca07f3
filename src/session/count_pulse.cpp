/*
 * Shrinks its transform linearly from startScale to 1 over duration seconds; elapsed_ starts far
 * past duration, so nothing moves until Restart() zeroes it.
 */
#include "session/count_pulse.hpp"

#include <algorithm>

#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace seabed {

void CountPulse::Restart() {
    elapsed_ = 0;
    transform().localScale = Vec3(startScale);
}

void CountPulse::Update() {
    if (elapsed_ >= duration) return;
    elapsed_ += world().time().deltaTime;
    const float t = duration > 0 ? std::min(elapsed_ / duration, 1.0f) : 1.0f;
    transform().localScale = Vec3(startScale + (1.0f - startScale) * t);
}

}  // namespace seabed
