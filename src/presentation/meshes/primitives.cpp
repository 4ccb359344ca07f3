/*
 * Generates basic solids and a flat grid, centred on the origin apart from the extrusion's
 * profile, which keeps its outline's coordinates. Builders add vertices with outward normals, join
 * them by index, and finish with FixWinding, which settles the triangle order from those normals.
 * A wrong normal therefore also turns faces the wrong way. Hard edges get separate vertices for
 * each face, while curved walls share them. Segment counts are clamped before use, which bounds
 * mesh size and avoids division by zero.
 */
#include "presentation/meshes/primitives.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "presentation/meshes/mesh_ops.hpp"

namespace seabed::meshes {

namespace {

constexpr float kPi = 3.14159265358979f;

int Clamp(int n, int lo, int hi) { return std::clamp(n, lo, hi); }

// Fills the four arrays together so they stay parallel, and returns the new vertex's index.
std::uint32_t Add(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv,
                  const glm::vec4& color) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    m.colors.push_back(color);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

void Tri(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Corners go around the edge in order; the quad is split along a to c.
void Quad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Tri(m, a, b, c);
    Tri(m, a, c, d);
}

// A flat n-gon at height y facing `up` (+1) or down (-1).
void Cap(Mesh& m, float radius, float y, int segments, float up, const glm::vec4& color) {
    const glm::vec3 n(0, up, 0);
    // The cap has its own vertices, since sharing the wall's would blend the normals and round off
    // the edge.
    const std::uint32_t centre = Add(m, {0, y, 0}, n, {0.5f, 0.5f}, color);
    const std::uint32_t first = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        Add(m, {std::cos(a) * radius, y, std::sin(a) * radius}, n,
            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, color);
    }
    // The modulo joins the last triangle to the first rim vertex, so no seam vertex is needed.
    // Both caps use the same order, and the caller's FixWinding turns the one that faces the wrong
    // way.
    for (int i = 0; i < segments; ++i)
        Tri(m, centre, first + static_cast<std::uint32_t>(i),
            first + static_cast<std::uint32_t>((i + 1) % segments));
}

// Joins `bands` bands of a grid of rings (segments + 1 vertices each) running from one pole to
// the other. The pole rows collapse to a point: one triangle there instead of a quad.
void StitchPoleToPole(Mesh& m, int bands, int segments) {
    // Indices count from vertex 0, so the mesh must hold nothing but the grid. With 4 segments a
    // row is 5 vertices, and band 1, segment 2 joins 7, 8, 13 and 12.
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < bands; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            // The triangle left out at each pole would have two corners on the pole and no area. A
            // sphere of 10 segments and 6 rings thus has 100 triangles, not 120.
            if (r == 0)
                Tri(m, a, a + row + 1, a + row);
            else if (r == bands - 1)
                Tri(m, a, a + 1, a + row);
            else
                Quad(m, a, a + 1, a + row + 1, a + row);
        }
    }
}

}  // namespace

Mesh MakeBox(const Vec3& size, const glm::vec4& color) {
    Mesh m;
    m.name = "box";
    // The absolute value keeps a negative size from mirroring the box and setting its faces
    // against their normals.
    const glm::vec3 h = glm::abs(size) * 0.5f;
    // Each face: its normal and two in-plane axes.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const glm::vec3 n = f[0], u = f[1], v = f[2];
        // Adding the axes gives a corner of a cube from -1 to 1, which h then scales per axis: for
        // size (2, 1, 4) the first +x corner is (1, -0.5, -2). Opposite faces share their axes, so
        // one of each pair is wound backwards until FixWinding.
        const std::uint32_t a = Add(m, (n - u - v) * h, n, {0, 0}, color);
        const std::uint32_t b = Add(m, (n + u - v) * h, n, {1, 0}, color);
        const std::uint32_t c = Add(m, (n + u + v) * h, n, {1, 1}, color);
        const std::uint32_t d = Add(m, (n - u + v) * h, n, {0, 1}, color);
        Quad(m, a, b, c, d);
    }
    FixWinding(m);
    return m;
}

Mesh MakeSphere(float radius, int segments, int rings, const glm::vec4& color) {
    segments = Clamp(segments, 3, 64);
    rings = Clamp(rings, 2, 32);
    Mesh m;
    m.name = "sphere";
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        const float phi = kPi * v;
        // The extra column repeats the first position with u = 1; without it the last segment
        // would run the texture back to u = 0.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const float theta = 2 * kPi * u;
            // Rows climb from the bottom pole, where phi is 0 and y is -1, to the top. On a unit
            // sphere the position is also the normal.
            const glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            Add(m, n * radius, n, {u, v}, color);
        }
    }
    StitchPoleToPole(m, rings, segments);
    FixWinding(m);
    return m;
}

// A zero radius at one end makes a cone, and its cap is skipped.
Mesh MakeFrustum(float bottomRadius, float topRadius, float height, int segments, bool caps,
                 const glm::vec4& color) {
    segments = Clamp(segments, 3, 64);
    Mesh m;
    m.name = "frustum";
    // The height is split evenly about y = 0, so callers that stand a part on the ground must lift
    // it by half its height.
    const float y0 = -height * 0.5f, y1 = height * 0.5f;
    // The side's normal leans by the slope of the wall.
    const float slope = height != 0 ? (bottomRadius - topRadius) / height : 0.0f;
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / static_cast<float>(segments);
        const float a = 2 * kPi * u;
        // For radii 1 and 0.5 over height 1 the slope is 0.5, giving (1, 0.5) outward and up,
        // which is perpendicular to the wall's (-0.5, 1).
        const glm::vec3 n = glm::normalize(glm::vec3(std::cos(a), slope, std::sin(a)));
        Add(m, {std::cos(a) * bottomRadius, y0, std::sin(a) * bottomRadius}, n, {u, 0}, color);
        Add(m, {std::cos(a) * topRadius, y1, std::sin(a) * topRadius}, n, {u, 1}, color);
    }
    for (int s = 0; s < segments; ++s) {
        // Bottom and top vertices alternate, so segment s starts at 2s and its neighbour is two
        // further on.
        const auto i = static_cast<std::uint32_t>(s * 2);
        Quad(m, i, i + 2, i + 3, i + 1);
    }
    if (caps) {
        if (topRadius > 0) Cap(m, topRadius, y1, segments, 1, color);
        if (bottomRadius > 0) Cap(m, bottomRadius, y0, segments, -1, color);
    }
    FixWinding(m);
    return m;
}

// Equal radii make the slope zero, so the wall normals are level.
Mesh MakeCylinder(float radius, float height, int segments, bool caps, const glm::vec4& color) {
    Mesh m = MakeFrustum(radius, radius, height, segments, caps, color);
    m.name = "cylinder";
    return m;
}

Mesh MakeCapsule(float radius, float height, int segments, int rings, const glm::vec4& color) {
    segments = Clamp(segments, 3, 64);
    // `rings` covers both domes together, so 8 gives 4 per half and an odd count loses one.
    const int halfRings = std::max(Clamp(rings, 2, 32) / 2, 1);
    // `height` includes the domes: height 2 with radius 0.5 leaves half = 0.5, a straight side 1
    // long. A height below the diameter gives a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    Mesh m;
    m.name = "capsule";
    // Rows from the bottom pole to the top pole; the equator appears twice, once per half, and
    // the straight band between the two copies is the capsule's side.
    int rows = 0;
    for (int part = 0; part < 2; ++part) {
        for (int r = 0; r <= halfRings; ++r, ++rows) {
            // The first half sweeps phi from 0 to a quarter turn and the second continues to a
            // half turn, so both contain the equator.
            const float phi = kPi * 0.5f * static_cast<float>(r + part * halfRings) /
                              static_cast<float>(halfRings);
            const float shift = part == 0 ? -half : half;
            for (int s = 0; s <= segments; ++s) {
                const float u = static_cast<float>(s) / static_cast<float>(segments);
                const float theta = 2 * kPi * u;
                const glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi),
                                  std::sin(phi) * std::sin(theta));
                Add(m, n * radius + glm::vec3(0, shift, 0), n,
                    {u, static_cast<float>(rows) / static_cast<float>(2 * halfRings + 1)}, color);
            }
        }
    }
    // Four rings per half make 10 rows and so 9 bands, the middle one being the side. In a
    // sphere-shaped capsule that band has no area.
    StitchPoleToPole(m, rows - 1, segments);
    FixWinding(m);
    return m;
}

// `size.y` is the extent along z. The vertex count grows with the square of the subdivisions: the
// limit of 128 gives 129 * 129 = 16641.
Mesh MakePlane(const Vec2& size, int subdivisions, const glm::vec4& color) {
    subdivisions = Clamp(subdivisions, 1, 128);
    Mesh m;
    m.name = "plane";
    const glm::vec3 n(0, 1, 0);
    const auto row = static_cast<std::uint32_t>(subdivisions + 1);
    for (int j = 0; j <= subdivisions; ++j) {
        for (int i = 0; i <= subdivisions; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            const float v = static_cast<float>(j) / static_cast<float>(subdivisions);
            Add(m, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, n, {u, v}, color);
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(subdivisions); ++j)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(subdivisions); ++i) {
            const std::uint32_t a = j * row + i;
            Quad(m, a, a + row, a + row + 1, a + 1);
        }
    FixWinding(m);
    return m;
}

// The outline's x becomes z, its y stays y, and `width` runs along x. A null outline or fewer than
// 3 points gives an empty mesh.
Mesh MakeProfileExtrusion(const Vec2* outline, int count, float width, const glm::vec4& color) {
    Mesh m;
    m.name = "extrusion";
    if (!outline || count < 3) return m;
    const float hx = std::abs(width) * 0.5f;
    // Centre of the outline: faces are wound away from it (the outline is convex).
    glm::vec2 centre(0.0f);
    for (int i = 0; i < count; ++i) centre += outline[i];
    centre /= static_cast<float>(count);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(side, 0, 0);
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (int i = 0; i < count; ++i)
            Add(m, {side * hx, outline[i].y, outline[i].x}, n, {outline[i].x, outline[i].y}, color);
        // Fans out from the first point, which covers the side exactly only because the outline is
        // convex.
        for (int i = 1; i + 1 < count; ++i)
            Tri(m, first, first + static_cast<std::uint32_t>(i),
                first + static_cast<std::uint32_t>(i + 1));
    }
    for (int i = 0; i < count; ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % count];
        const glm::vec2 edge = b - a;
        // A perpendicular of the edge, flipped if it points at the centre, so the outline may run
        // either way round. For the square (0,0), (2,0), (2,2), (0,2) the first edge gives (0,
        // -2), which already points away from (1, 1).
        glm::vec2 out(edge.y, -edge.x);
        if (glm::dot(out, (a + b) * 0.5f - centre) < 0) out = -out;
        const float len = glm::length(out);
        // A repeated point makes an edge with no length and no direction, so it is skipped before
        // the division.
        if (len < 1e-9f) continue;
        const glm::vec3 n(0, out.y / len, out.x / len);
        const std::uint32_t p = Add(m, {-hx, a.y, a.x}, n, {0, 0}, color);
        const std::uint32_t q = Add(m, {hx, a.y, a.x}, n, {1, 0}, color);
        const std::uint32_t r = Add(m, {hx, b.y, b.x}, n, {1, 1}, color);
        const std::uint32_t s = Add(m, {-hx, b.y, b.x}, n, {0, 1}, color);
        Quad(m, p, q, r, s);
    }
    FixWinding(m);
    return m;
}

}  // namespace seabed::meshes
