#include "engine/render/light_cull.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

namespace seabed::gfx {

std::uint16_t LightsReaching(const glm::mat4& world, const MeshSphere& mesh,
                             std::span<const LightSphere> lights) {
    const glm::vec3 center = glm::vec3(world * glm::vec4(mesh.center, 1.0f));
    // The largest axis scale bounds how far the mesh reaches after the transform.
    const float scale =
        std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                  glm::length(glm::vec3(world[2]))});
    const float radius = mesh.radius * scale;
    std::uint16_t mask = 0;
    const std::size_t count = std::min<std::size_t>(lights.size(), 16);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 d = lights[i].position - center;
        const float reach = radius + lights[i].range;
        if (glm::dot(d, d) < reach * reach) mask |= static_cast<std::uint16_t>(1u << i);
    }
    return mask;
}

}  // namespace seabed::gfx
