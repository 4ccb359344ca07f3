#pragma once
// How loud a source reaches each ear: distance roll-off and a simple pan along the listener's
// right vector, blended with the flat 2D gain by the source's spatial blend.
#include <glm/vec3.hpp>

namespace seabed {

enum class RollOff {
    Logarithmic,  // minDistance / distance beyond minDistance; level held past maxDistance
    Linear,       // full at minDistance falling to silence at maxDistance
};

struct AudioListener {
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};  // unit length
};

struct SpatialSettings {
    float blend = 0.0f;  // 0: 2D (no distance, no pan), 1: fully 3D
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    RollOff rollOff = RollOff::Logarithmic;
};

struct StereoGain {
    float left = 1.0f;
    float right = 1.0f;
};

float DistanceAttenuation(float distance, float minDistance, float maxDistance, RollOff rollOff);

StereoGain SpatialGain(const SpatialSettings& source, const AudioListener& listener);

}  // namespace seabed
