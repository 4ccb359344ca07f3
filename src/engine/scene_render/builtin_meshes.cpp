/*
 * Builds five simple shapes as vertex, uv and index lists and hands them out by name. Find picks a
 * slot by exact name, fills it the first time and returns the same mesh from then on. Flat
 * rectangles go through AddQuad, which adds no normals, so the shapes using it end with
 * RecalculateNormals; the sphere writes its own normals as it goes. Triangles are wound clockwise
 * seen from their front, and new geometry has to keep to that.
 */
#include "engine/scene_render/builtin_meshes.hpp"

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

namespace seabed {
namespace {

constexpr float kPi = 3.14159265358979f;

// Corners start at the texture's top left: a takes uv (0, 1) and c takes (1, 0). The base is read
// before the insert, so a quad added to a mesh of 4 vertices gets indices 4 5 6 and 4 6 7.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // a b c d clockwise seen from the front.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {a, b, c, d});
    m.uvs.insert(m.uvs.end(), {{0, 1}, {1, 1}, {1, 0}, {0, 0}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

std::unique_ptr<Mesh> Cube() {
    auto m = std::make_unique<Mesh>();
    m->name = "cube";
    const glm::vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0},
                                  {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const glm::vec3& n : normals) {
        // On the top and bottom faces a y up would be parallel to n, the cross product zero and
        // the face squashed to a line, so z is used there. For n = (0, 0, -1), right comes out as
        // +x.
        const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::cross(up, -n);
        const glm::vec3 c = n * 0.5f;
        const glm::vec3 r = right * 0.5f, u = up * 0.5f;
        AddQuad(*m, c - r + u, c + r + u, c + r - u, c - r - u);
    }
    m->RecalculateNormals();
    return m;
}

std::unique_ptr<Mesh> Sphere(int segments, int rings) {
    auto m = std::make_unique<Mesh>();
    m->name = "sphere";
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float phi = v * kPi;  // 0 at the top
        // The last column repeats the first one's positions with u = 1, so the texture doesn't run
        // backwards across the seam. 24 segments and 12 rings give 25 x 13 = 325 vertices.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float theta = u * 2 * kPi;
            const glm::vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                              std::sin(phi) * std::sin(theta)};
            m->vertices.push_back(n * 0.5f);
            m->normals.push_back(n);
            m->uvs.push_back({u, 1 - v});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // Seen from outside, theta grows to the right and phi downwards.
            m->indices.insert(m->indices.end(), {a, b, d, a, d, c});
        }
    }
    return m;
}

std::unique_ptr<Mesh> Cylinder(int segments) {
    auto m = std::make_unique<Mesh>();
    m->name = "cylinder";
    // h is half the height, as the side runs from -top to +top.
    const float r = 0.5f, h = 1.0f;
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2 * kPi * s / segments, t1 = 2 * kPi * (s + 1) / segments;
        const glm::vec3 p0{r * std::cos(t0), 0, r * std::sin(t0)};
        const glm::vec3 p1{r * std::cos(t1), 0, r * std::sin(t1)};
        const glm::vec3 top{0, h, 0};
        // Side: seen from outside p1 is to the right of p0.
        AddQuad(*m, p0 + top, p1 + top, p1 - top, p0 - top);
        // Caps as fans of flat triangles.
        const auto base = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.insert(m->vertices.end(), {top, p0 + top, p1 + top, -top, p1 - top, p0 - top});
        m->uvs.insert(m->uvs.end(), {{0.5f, 0.5f}, {1, 0}, {0, 1}, {0.5f, 0.5f}, {1, 0}, {0, 1}});
        // The caps face opposite ways, so their windings differ: centre, p1, p0 on top and centre,
        // p0, p1 below.
        m->indices.insert(m->indices.end(),
                          {base, base + 2, base + 1, base + 3, base + 5, base + 4});
    }
    m->RecalculateNormals();
    return m;
}

std::unique_ptr<Mesh> Quad() {
    auto m = std::make_unique<Mesh>();
    m->name = "quad";
    AddQuad(*m, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0});
    m->RecalculateNormals();
    return m;
}

std::unique_ptr<Mesh> Plane() {
    auto m = std::make_unique<Mesh>();
    m->name = "plane";
    AddQuad(*m, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5});
    m->RecalculateNormals();
    return m;
}

}  // namespace

BuiltinMeshes::BuiltinMeshes() = default;
BuiltinMeshes::~BuiltinMeshes() = default;

// The meshes stay owned by this object, so a returned pointer is good only while it lives.
const Mesh* BuiltinMeshes::Find(std::string_view shape) {
    auto get = [](std::unique_ptr<Mesh>& slot, auto make) {
        if (!slot) slot = make();
        return slot.get();
    };
    if (shape == "cube") return get(cube_, Cube);
    if (shape == "sphere") return get(sphere_, [] { return Sphere(24, 12); });
    if (shape == "cylinder") return get(cylinder_, [] { return Cylinder(20); });
    if (shape == "quad") return get(quad_, Quad);
    if (shape == "plane") return get(plane_, Plane);
    return nullptr;
}

}  // namespace seabed
