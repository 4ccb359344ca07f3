#pragma once
// GPU copies of the game's meshes, keyed by the Mesh's address and refreshed when its version
// (or its size) changes. Meshes not drawn for a while are freed; a mesh about to be destroyed
// can be dropped at once with Forget, so a new mesh at the same address starts clean.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_api.hpp"
#include "engine/render/light_cull.hpp"

namespace seabed {
struct Mesh;
}

namespace seabed::gfx {

class MeshCache {
public:
    // A run of a big mesh's triangles with its own bounding sphere, so a draw can leave out the
    // parts outside the view: a circuit's road and barriers are one mesh each, and most of
    // them is behind the camera or in the fog.
    struct Chunk {
        GLsizei firstIndex = 0;
        GLsizei indexCount = 0;
        MeshSphere bounds;  // in the mesh's space
    };
    struct Entry {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
        std::uint64_t version = 0;
        std::size_t vertexCount = 0;
        std::size_t sourceIndexCount = 0;
        const void* vertexData = nullptr;
        std::uint64_t lastUsedFrame = 0;
        bool drawable = false;      // false: empty or bad data, nothing to draw
        MeshSphere bounds;          // around the vertices, in the mesh's space
        std::vector<Chunk> chunks;  // empty for a mesh small enough to draw whole
    };
    // Meshes of more triangles than twice this are cut into chunks of this many.
    static constexpr int kChunkTriangles = 256;

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The GPU copy of `mesh`, uploaded now if it is new or changed; nullptr when there is
    // nothing to draw (no triangles, or indices out of range, which is logged once).
    const Entry* Get(const Mesh& mesh, std::uint64_t frame);
    void Forget(const Mesh* mesh);
    // Frees meshes last drawn more than `idleFrames` frames before `frame`.
    void Collect(std::uint64_t frame, std::uint64_t idleFrames);
    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    struct GpuVertex {
        float position[3];
        float normal[3];
        float uv[2];
        std::uint8_t color[4];
    };
    bool Upload(const Mesh& mesh, Entry& entry);
    static void CutIntoChunks(const Mesh& mesh, std::size_t triangleIndices, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::vector<GpuVertex> vertexScratch_;
    std::vector<std::uint16_t> shortScratch_;
};

}  // namespace seabed::gfx
