#pragma once
// Which draws are worth sending: an item whose bounding sphere lies wholly outside the view is
// skipped, and of the frame's point lights only those whose sphere of range meets the item's
// shade it. Most of a circuit is behind the camera or far from every car, so most props cost
// nothing and most draws shade with no point light at all. Pure CPU, so it is tested without a
// GL context.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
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

// The mesh's sphere after `world`: the largest axis scale bounds how far the mesh reaches.
MeshSphere WorldSphere(const glm::mat4& world, const MeshSphere& mesh);

// Bit i set: lights[i] reaches the sphere (at most 16 lights).
std::uint16_t LightsReaching(const MeshSphere& sphere, std::span<const LightSphere> lights);

// The six planes of a view-projection matrix, pointing inwards.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& viewProjection);
    // False only when the sphere is wholly outside one of the planes.
    bool Sees(const MeshSphere& sphere) const;

private:
    glm::vec4 planes_[6];
};

}  // namespace seabed::gfx
