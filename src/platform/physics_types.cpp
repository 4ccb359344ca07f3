/*
 * Builds collider descriptions: each factory starts from a default ShapeDesc, sets the type and
 * the dimensions it was given, and leaves local pose, trigger flag, layer and tag at their
 * defaults for the caller to change afterwards.
 */
#include "platform/physics_types.hpp"

#include <utility>

namespace seabed {

ShapeDesc ShapeDesc::Box(glm::vec3 halfExtents) {
    ShapeDesc s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    return s;
}

ShapeDesc ShapeDesc::Sphere(float radius) {
    ShapeDesc s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    return s;
}

ShapeDesc ShapeDesc::Capsule(float radius, float height) {
    ShapeDesc s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
}

ShapeDesc ShapeDesc::Mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    ShapeDesc s;
    s.type = ShapeType::TriangleMesh;
    s.vertices = std::move(vertices);
    s.indices = std::move(indices);
    return s;
}

}  // namespace seabed
