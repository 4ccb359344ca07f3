#pragma once
// Which of the frame's point lights reach one draw: a light counts when its sphere of range
// meets the sphere around the item's mesh. Most of a circuit is far from every car, so most
// draws shade with no point light at all. Pure CPU, so it is tested without a GL context.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>

namespace seabed::gfx {

// A light as the scene pass keeps it for the frame.
struct LightSphere {
    glm::vec3 position{0.0f};
    float range = 0.0f;
};

// The mesh's bounding sphere in its own space.
struct MeshSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// Bit i set: lights[i] reaches the item drawn with `world` (at most 16 lights).
std::uint16_t LightsReaching(const glm::mat4& world, const MeshSphere& mesh,
                             std::span<const LightSphere> lights);

}  // namespace seabed::gfx
