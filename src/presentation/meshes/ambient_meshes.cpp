/*
 * Builds two vertex-coloured meshes out of spheres and thin triangles. Sizes are first brought
 * into a usable range, then parts are coloured in their own space and placed with Append, so
 * colouring by height has to come before scaling. The dome stays a single sphere that is turned
 * inside out at the end.
 */
#include "presentation/meshes/ambient_meshes.hpp"

#include <algorithm>
#include <cmath>

#include "presentation/meshes/mesh_ops.hpp"
#include "presentation/meshes/primitives.hpp"

namespace seabed::meshes {

namespace {

float Size(float v, float fallback, float max) {
    return std::isfinite(v) && v > 0 ? std::min(v, max) : fallback;
}

// A flat triangle fin in the y-z plane, both faces.
Mesh Fin(const Vec3& a, const Vec3& b, const Vec3& c, const glm::vec4& color) {
    Mesh fin;
    fin.vertices = {a, b, c};
    fin.normals.assign(3, Vec3(1, 0, 0));
    fin.colors.assign(3, color);
    fin.uvs.assign(3, glm::vec2(0.0f));
    fin.indices = {0, 1, 2};
    // Corners may come in either order, since the winding is matched to the +x normals before the
    // reverse side is copied from it.
    FixWinding(fin);
    MakeDoubleSided(fin);
    return fin;
}

}  // namespace

Mesh MakeFish(float length, const Color& color) {
    length = Size(length, 0.8f, 50.0f);
    const glm::vec4 c = ToVec4(color);
    const glm::vec4 fins(glm::vec3(c) * 0.8f, c.a);
    Mesh body = MakeSphere(0.5f, 10, 6, c);
    // Belly paler than the back.
    for (std::size_t i = 0; i < body.vertices.size(); ++i) {
        // The unscaled sphere has radius 0.5, so y + 0.5 runs from 0 at the belly to 1 at the
        // back.
        const float t = std::clamp(body.vertices[i].y + 0.5f, 0.0f, 1.0f);
        body.colors[i] = glm::vec4(glm::mix(glm::vec3(0.95f, 0.92f, 0.85f), glm::vec3(c), t), c.a);
    }
    Mesh fish;
    fish.name = "fish";
    // The sphere is 1 across, so the scale is the body's size. At length 1 it spans z from -0.3 to
    // 0.4, which buries the tail root at -0.28.
    Append(fish, body,
           Pose({0, 0, length * 0.05f}, Vec3(0), {length * 0.28f, length * 0.36f, length * 0.7f}));
    const float tailRoot = -length * 0.28f;
    Append(fish, Fin({0, 0, tailRoot}, {0, length * 0.22f, -length * 0.5f}, {0, 0, -length * 0.4f},
                     fins));
    Append(fish, Fin({0, 0, tailRoot}, {0, 0, -length * 0.4f}, {0, -length * 0.22f, -length * 0.5f},
                     fins));
    Append(fish, Fin({0, length * 0.16f, length * 0.1f}, {0, length * 0.3f, -length * 0.05f},
                     {0, length * 0.15f, -length * 0.15f}, fins));
    for (float side : {-1.0f, 1.0f})
        Append(fish, MakeSphere(length * 0.04f, 6, 3, glm::vec4(0.05f, 0.05f, 0.08f, 1)),
               Pose({side * length * 0.12f, length * 0.05f, length * 0.28f}));
    return fish;
}

Mesh MakeSkyDome(float radius, const Color& bottom, const Color& top) {
    radius = Size(radius, 400.0f, 100000.0f);
    Mesh dome = MakeSphere(radius, 24, 12, glm::vec4(1.0f));
    dome.name = "skyDome";
    const glm::vec4 b = ToVec4(bottom), t = ToVec4(top);
    // Height h is 0 at the bottom, 0.5 at the horizon and 1 at the top; squared, the horizon is
    // only a quarter of the way to `top`.
    for (std::size_t i = 0; i < dome.vertices.size(); ++i) {
        // Most of the change happens above the horizon, where the eye looks.
        const float h = std::clamp(dome.vertices[i].y / radius * 0.5f + 0.5f, 0.0f, 1.0f);
        dome.colors[i] = glm::mix(b, t, h * h);
    }
    Invert(dome);
    dome.backdrop = true;
    return dome;
}

}  // namespace seabed::meshes
