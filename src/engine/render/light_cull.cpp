/*
 * Bounds a mesh in world space, then tests that sphere against light ranges and view planes.
 * WorldSphere carries the sphere into the space where LightsReaching and Sees compare, so lights
 * and frustum must be given in that same space. Nothing is kept between calls except the planes a
 * ViewFrustum takes from its matrix.
 */
#include "engine/render/light_cull.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

namespace seabed::gfx {

MeshSphere WorldSphere(const glm::mat4& world, const MeshSphere& mesh) {
    const float scale =
        std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                  glm::length(glm::vec3(world[2]))});
    return {glm::vec3(world * glm::vec4(mesh.center, 1.0f)), mesh.radius * scale};
}

std::uint16_t LightsReaching(const MeshSphere& sphere, std::span<const LightSphere> lights) {
    std::uint16_t mask = 0;
    const std::size_t count = std::min<std::size_t>(lights.size(), 16);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec3 d = lights[i].position - sphere.center;
        // Two spheres meet when their centres are closer than the summed radii. Comparing squares
        // avoids a root, and spheres that only touch do not count.
        const float reach = sphere.radius + lights[i].range;
        if (glm::dot(d, d) < reach * reach) mask |= static_cast<std::uint16_t>(1u << i);
    }
    return mask;
}

// Gribb and Hartmann: each clip plane is a sum or difference of the matrix's fourth row and
// one of the others (GL's clip space, -w <= x, y, z <= w).
ViewFrustum::ViewFrustum(const glm::mat4& m) {
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 planes[6] = {row3 + row0, row3 - row0, row3 + row1,
                                 row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < 6; ++i) {
        // Unit normals make the dot product in Sees a distance that can be held against a radius.
        // A plane with no direction becomes (0, 0, 0, 1), which rejects no sphere.
        const float length = glm::length(glm::vec3(planes[i]));
        planes_[i] = length > 0.0f ? planes[i] / length : glm::vec4(0, 0, 0, 1);
    }
}

bool ViewFrustum::Sees(const MeshSphere& sphere) const {
    for (const glm::vec4& p : planes_) {
        if (glm::dot(glm::vec3(p), sphere.center) + p.w < -sphere.radius) return false;
    }
    return true;
}

}  // namespace seabed::gfx
