/*
 * Edits indexed triangle meshes in place: joining, colouring, winding and shading. Vertices,
 * normals, colours and uvs are parallel arrays, and the joining and doubling steps pad short ones
 * so that one index fits them all. Winding is judged by the sign of a face's cross product against
 * a wanted direction, so normals or a centre must be right before the winding is corrected. Edits
 * end by raising the mesh's version or marking it changed.
 */
#include "presentation/meshes/mesh_ops.hpp"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <utility>

namespace seabed::meshes {

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The matrix is translate * rotate * scale, so a point is scaled first and moved last: position
// (0, 1, 0) with scale 2 takes (0, 1, 0) to (0, 3, 0).
glm::mat4 Pose(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(EulerDegrees(eulerDegrees));
    return glm::scale(m, scale);
}

// `part` must be a different mesh from `into`, because its size is read again on each pass while
// `into` grows.
void Append(Mesh& into, const Mesh& part, const glm::mat4& pose) {
    // Taken before anything is added: with 4 vertices already there, the part's index 0 becomes 4.
    const auto base = static_cast<std::uint32_t>(into.vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale, where
    // the plain matrix would tilt them. It changes their length, hence the division below.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(pose));
    // Keep the parallel arrays parallel even when one side had none of an attribute.
    into.normals.resize(into.vertices.size(), glm::vec3(0, 1, 0));
    into.colors.resize(into.vertices.size(), glm::vec4(1.0f));
    into.uvs.resize(into.vertices.size(), glm::vec2(0.0f));
    for (std::size_t i = 0; i < part.vertices.size(); ++i) {
        into.vertices.push_back(glm::vec3(pose * glm::vec4(part.vertices[i], 1.0f)));
        const glm::vec3 n =
            i < part.normals.size() ? normalMatrix * part.normals[i] : glm::vec3(0, 1, 0);
        const float len = glm::length(n);
        into.normals.push_back(len > 1e-12f ? n / len : glm::vec3(0, 1, 0));
        into.colors.push_back(i < part.colors.size() ? part.colors[i] : glm::vec4(1.0f));
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0.0f));
    }
    // A mirroring pose turns every triangle inside out; swap to keep fronts outside.
    const bool mirrored = glm::determinant(glm::mat3(pose)) < 0;
    // Leftover indices that do not make a whole triangle are not copied.
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        into.indices.push_back(base + part.indices[i]);
        into.indices.push_back(base + part.indices[i + (mirrored ? 2 : 1)]);
        into.indices.push_back(base + part.indices[i + (mirrored ? 1 : 2)]);
    }
    into.MarkChanged();
}

void Paint(Mesh& mesh, const glm::vec4& color) {
    mesh.colors.assign(mesh.vertices.size(), color);
    mesh.MarkChanged();
}

// Multiplies the existing colour, so paint first. With y0 0, y1 2, bottom 0.5 and top 1, a vertex
// at y 1 is scaled by 0.75. Heights outside the range use the nearer end, and alpha is kept.
void ShadeByHeight(Mesh& mesh, float y0, float y1, float bottom, float top) {
    mesh.colors.resize(mesh.vertices.size(), glm::vec4(1.0f));
    const float span = y1 - y0;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        // With no span there is no gradient to divide by, so the whole mesh takes the `top`
        // factor.
        const float t = span != 0 ? std::clamp((mesh.vertices[i].y - y0) / span, 0.0f, 1.0f) : 1.0f;
        const float k = bottom + (top - bottom) * t;
        glm::vec4& c = mesh.colors[i];
        c = glm::vec4(glm::min(glm::vec3(c) * k, glm::vec3(1.0f)), c.a);
    }
    mesh.MarkChanged();
}

namespace {

// `t` is the position of the triangle's first index, not the triangle's number. The result is not
// normalised: its length is twice the area, and zero for a degenerate triangle.
glm::vec3 FaceNormal(const Mesh& m, std::size_t t) {
    const glm::vec3& a = m.vertices[m.indices[t]];
    const glm::vec3& b = m.vertices[m.indices[t + 1]];
    const glm::vec3& c = m.vertices[m.indices[t + 2]];
    return glm::cross(b - a, c - a);
}

}  // namespace

// Relies on the normals already pointing the right way. If their count differs from the vertices',
// the mesh is left untouched.
void FixWinding(Mesh& mesh) {
    if (mesh.normals.size() != mesh.vertices.size()) return;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        // The sum is enough, as only the sign of the dot product matters. A zero result, as from a
        // degenerate triangle, keeps its order.
        const glm::vec3 want = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] +
                               mesh.normals[mesh.indices[t + 2]];
        if (glm::dot(FaceNormal(mesh, t), want) < 0)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
    mesh.MarkChanged();
}

// Compares each face with the line from `centre` to its midpoint, so `centre` must lie behind
// every face. Normals are not altered.
void OrientOutward(Mesh& mesh, const Vec3& centre) {
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 mid = (mesh.vertices[mesh.indices[t]] + mesh.vertices[mesh.indices[t + 1]] +
                               mesh.vertices[mesh.indices[t + 2]]) /
                              3.0f;
        if (glm::dot(FaceNormal(mesh, t), mid - centre) < 0)
            std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    }
    mesh.MarkChanged();
}

// Normals come from the winding, so correct that first. Vertices are no longer shared: a box of 12
// triangles ends up with 36.
void FlatShade(Mesh& mesh) {
    Mesh flat;
    flat.name = mesh.name;
    flat.vertices.reserve(mesh.indices.size());
    flat.colors.reserve(mesh.indices.size());
    flat.uvs.reserve(mesh.indices.size());
    flat.normals.reserve(mesh.indices.size());
    flat.indices.reserve(mesh.indices.size());
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        glm::vec3 n = FaceNormal(mesh, t);
        const float len = glm::length(n);
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t src = mesh.indices[t + static_cast<std::size_t>(k)];
            flat.indices.push_back(static_cast<std::uint32_t>(flat.vertices.size()));
            flat.vertices.push_back(mesh.vertices[src]);
            flat.normals.push_back(n);
            flat.colors.push_back(src < mesh.colors.size() ? mesh.colors[src] : glm::vec4(1.0f));
            flat.uvs.push_back(src < mesh.uvs.size() ? mesh.uvs[src] : glm::vec2(0.0f));
        }
    }
    // The new mesh replaces the old one, so the version is carried on from it to still show a
    // change. Apart from the name, other fields such as `backdrop` are not carried over.
    flat.version = mesh.version + 1;
    mesh = std::move(flat);
}

// The reverse side needs its own vertices because its normals are opposite. For one triangle 0, 1,
// 2 the copy is 3, 5, 4.
void MakeDoubleSided(Mesh& mesh) {
    const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
    // Both counts are fixed before the arrays grow, so only the original side is copied.
    const std::size_t triangles = mesh.indices.size();
    mesh.normals.resize(count, glm::vec3(0, 1, 0));
    mesh.colors.resize(count, glm::vec4(1.0f));
    mesh.uvs.resize(count, glm::vec2(0.0f));
    for (std::uint32_t i = 0; i < count; ++i) {
        mesh.vertices.push_back(mesh.vertices[i]);
        mesh.normals.push_back(-mesh.normals[i]);
        mesh.colors.push_back(mesh.colors[i]);
        mesh.uvs.push_back(mesh.uvs[i]);
    }
    for (std::size_t t = 0; t + 2 < triangles; t += 3) {
        mesh.indices.push_back(count + mesh.indices[t]);
        mesh.indices.push_back(count + mesh.indices[t + 2]);
        mesh.indices.push_back(count + mesh.indices[t + 1]);
    }
    mesh.MarkChanged();
}

// Normals and winding are flipped together so that they still agree; a second call restores the
// mesh.
void Invert(Mesh& mesh) {
    for (auto& n : mesh.normals) n = -n;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    mesh.MarkChanged();
}

int TriangleCount(const Mesh& mesh) { return static_cast<int>(mesh.indices.size() / 3); }

}  // namespace seabed::meshes
