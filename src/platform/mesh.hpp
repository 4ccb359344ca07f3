#pragma once
// Meshes as data: what procedural generators build, what the renderer uploads, what static
// colliders are made of, and what effects (skid marks, dents, text gradients) edit in place.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace seabed {

struct Mesh {
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;      // empty or one per vertex
    std::vector<glm::vec4> colors;       // empty or one per vertex (multiplied with the material)
    std::vector<glm::vec2> uvs;          // empty or one per vertex
    std::vector<std::uint32_t> indices;  // triangles
    // Seen from inside, around everything else (the sky dome): drawn after the other opaque
    // meshes, so it shades only the pixels nothing covers.
    bool backdrop = false;
    // Bumped by whoever edits the arrays, so the renderer re-uploads only what changed.
    std::uint64_t version = 0;

    void MarkChanged() { ++version; }
    void Clear() {
        vertices.clear();
        normals.clear();
        colors.clear();
        uvs.clear();
        indices.clear();
        MarkChanged();
    }
    void RecalculateNormals();
};

}  // namespace seabed
