#pragma once
// Value types that scene files, components and the harness share.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace seabed {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

// An object template named by file (assets/templates/NAME.json).
struct Prefab {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const Prefab&) const = default;
};

// A sound clip by name, resolved by the audio system when played.
struct AudioClipRef {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const AudioClipRef&) const = default;
};

// Rotation helpers in degrees, as content is written.
Quat EulerDegrees(const Vec3& degrees);
Vec3 ToEulerDegrees(const Quat& q);

}  // namespace seabed
