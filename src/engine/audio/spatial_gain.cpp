#include "engine/audio/spatial_gain.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace seabed {

float DistanceAttenuation(float distance, float minDistance, float maxDistance, RollOff rollOff) {
    // Written so that NaN settings fall back to the safe side instead of spreading.
    const float near = minDistance > 1e-3f ? minDistance : 1e-3f;
    const float far = maxDistance > near ? maxDistance : near;
    if (!(distance > near)) return 1.0f;  // also catches a NaN distance
    if (rollOff == RollOff::Linear) {
        if (distance >= far) return 0.0f;
        if (std::isinf(far)) return 1.0f;
        return (far - distance) / (far - near);
    }
    return near / std::min(distance, far);
}

StereoGain SpatialGain(const SpatialSettings& source, const AudioListener& listener) {
    if (!(source.blend > 0.0f)) return {};
    const float blend = std::min(source.blend, 1.0f);
    const glm::vec3 offset = source.position - listener.position;
    const float distance = glm::length(offset);
    const float level =
        DistanceAttenuation(distance, source.minDistance, source.maxDistance, source.rollOff);
    // -1 fully left .. 1 fully right; a source on the listener sits in the middle.
    float pan = distance > 1e-4f ? glm::dot(offset / distance, listener.right) : 0.0f;
    pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    const float left = level * std::min(1.0f, 1.0f - pan);
    const float right = level * std::min(1.0f, 1.0f + pan);
    return {1.0f + (left - 1.0f) * blend, 1.0f + (right - 1.0f) * blend};
}

}  // namespace seabed
