/*
 * Turns a mesh into vertex and index buffers the first time it is asked for, and hands back the
 * same copy until the mesh looks different. Get compares the mesh with what its entry recorded and
 * calls Upload on a mismatch; Upload checks the data, packs it through the shared scratch vectors,
 * fills the buffers and ends by having CutIntoChunks bound the runs of triangles. Release is the
 * common end of an entry's GL objects, reached from Forget, Collect and Clear. Calls that upload
 * or free need the GL context current.
 */
#include "engine/render/mesh_cache.hpp"

#include <algorithm>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "platform/log.hpp"
#include "platform/mesh.hpp"

namespace seabed::gfx {
namespace {

// Adding 0.5 before the cast rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. The clamp
// comes first because casting a float outside the byte range is undefined.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::string MeshLabel(const Mesh& mesh) {
    return mesh.name.empty() ? std::string("(unnamed)") : mesh.name;
}

}  // namespace

// The GL names are deleted here, so the cache has to go before its context does.
MeshCache::~MeshCache() { Clear(); }

// The returned pointer stays good while other meshes are added, since an unordered_map does not
// move its elements, but it dies when Forget, Collect or Clear removes the entry.
const MeshCache::Entry* MeshCache::Get(const Mesh& mesh, std::uint64_t frame) {
    auto [it, inserted] = entries_.try_emplace(&mesh);
    Entry& entry = it->second;
    entry.lastUsedFrame = frame;
    // The sizes and data pointer catch a different mesh that took over a freed address.
    const bool stale = inserted || entry.version != mesh.version ||
                       entry.vertexCount != mesh.vertices.size() ||
                       entry.sourceIndexCount != mesh.indices.size() ||
                       entry.vertexData != static_cast<const void*>(mesh.vertices.data());
    // Vertices edited in place keep their count and address, so such an edit is seen only if the
    // mesh's version changes too.
    if (stale) {
        // Recorded before the outcome of Upload is known, so a bad mesh is tried and logged once
        // and then stays quietly undrawable until it changes.
        entry.version = mesh.version;
        entry.vertexCount = mesh.vertices.size();
        entry.sourceIndexCount = mesh.indices.size();
        entry.vertexData = mesh.vertices.data();
        // When a changed mesh fails, buffers from an earlier upload stay with the entry; drawable
        // keeps them from being drawn, and a later good upload refills them.
        entry.drawable = Upload(mesh, entry);
    }
    return entry.drawable ? &entry : nullptr;
}

bool MeshCache::Upload(const Mesh& mesh, Entry& entry) {
    const std::size_t count = mesh.vertices.size();
    if (count == 0 || mesh.indices.size() < 3) return false;
    // Checked before anything reads through an index: CutIntoChunks looks vertices up without a
    // test of its own, and so would the GPU.
    const std::uint32_t highest = *std::max_element(mesh.indices.begin(), mesh.indices.end());
    if (highest >= count) {
        log::Error("renderer: mesh {} has index {} but only {} vertices; not drawn",
                   MeshLabel(mesh), highest, count);
        return false;
    }
    // A per-vertex array of the wrong length is ignored rather than read past its end.
    const bool normals = mesh.normals.size() == count;
    const bool colors = mesh.colors.size() == count;
    const bool uvs = mesh.uvs.size() == count;
    if ((!normals && !mesh.normals.empty()) || (!colors && !mesh.colors.empty()) ||
        (!uvs && !mesh.uvs.empty())) {
        log::Error(
            "renderer: mesh {} has normals, colours or uvs not one per vertex; those are ignored",
            MeshLabel(mesh));
    }
    glm::vec3 low = mesh.vertices[0], high = mesh.vertices[0];
    for (const glm::vec3& p : mesh.vertices) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    // The centre is the middle of the bounding box and the radius reaches the farthest vertex,
    // which is never more than the box's half diagonal and is often less.
    entry.bounds.center = 0.5f * (low + high);
    entry.bounds.radius = 0.0f;
    for (const glm::vec3& p : mesh.vertices)
        entry.bounds.radius = std::max(entry.bounds.radius, glm::distance(p, entry.bounds.center));
    vertexScratch_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        GpuVertex& v = vertexScratch_[i];
        const glm::vec3& p = mesh.vertices[i];
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        // Missing attributes get a fixed value, an upward normal, zero uv or opaque white, so one
        // vertex layout serves all meshes.
        const glm::vec3 n = normals ? mesh.normals[i] : glm::vec3(0, 1, 0);
        v.normal[0] = n.x;
        v.normal[1] = n.y;
        v.normal[2] = n.z;
        const glm::vec2 uv = uvs ? mesh.uvs[i] : glm::vec2(0.0f);
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
        const glm::vec4 c = colors ? mesh.colors[i] : glm::vec4(1.0f);
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
    }
    // Integer division drops an unfinished last triangle: 10 indices become 9.
    const std::size_t triangleIndices = mesh.indices.size() / 3 * 3;

    // The VAO remembers the attribute layout and which buffers feed it, so this is set up once per
    // entry. A later upload only replaces the buffers' contents under the same names.
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ibo);
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
        const GLsizei stride = sizeof(GpuVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    } else {
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(GpuVertex)),
                 vertexScratch_.data(), GL_STATIC_DRAW);
    // The element binding is part of the VAO, so it is bound already.
    if (count <= 65536) {
        shortScratch_.resize(triangleIndices);
        for (std::size_t i = 0; i < triangleIndices; ++i) {
            shortScratch_[i] = static_cast<std::uint16_t>(mesh.indices[i]);
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(triangleIndices * sizeof(std::uint16_t)),
                     shortScratch_.data(), GL_STATIC_DRAW);
        entry.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(triangleIndices * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        entry.indexType = GL_UNSIGNED_INT;
    }
    // Unbinding keeps a later element buffer binding elsewhere from being stored in this mesh's
    // VAO.
    glBindVertexArray(0);
    entry.indexCount = static_cast<GLsizei>(triangleIndices);
    CutIntoChunks(mesh, triangleIndices, entry);
    return true;
}

// Consecutive triangles: the generators lay big meshes out along the circuit or in rows, so a
// run of them lies close together.
void MeshCache::CutIntoChunks(const Mesh& mesh, std::size_t triangleIndices, Entry& entry) {
    // The entry may hold chunks from the mesh's previous shape.
    entry.chunks.clear();
    constexpr std::size_t kRun = static_cast<std::size_t>(kChunkTriangles) * 3;
    // Up to 512 triangles the list stays empty. With 600, the loop makes runs of 256, 256 and 88.
    if (triangleIndices <= 2 * kRun) return;
    for (std::size_t first = 0; first < triangleIndices; first += kRun) {
        const std::size_t end = std::min(first + kRun, triangleIndices);
        glm::vec3 low = mesh.vertices[mesh.indices[first]], high = low;
        for (std::size_t i = first; i < end; ++i) {
            low = glm::min(low, mesh.vertices[mesh.indices[i]]);
            high = glm::max(high, mesh.vertices[mesh.indices[i]]);
        }
        Chunk chunk;
        // Counted in indices, not bytes, so a draw call has to scale it by the size of indexType.
        chunk.firstIndex = static_cast<GLsizei>(first);
        chunk.indexCount = static_cast<GLsizei>(end - first);
        chunk.bounds.center = 0.5f * (low + high);
        for (std::size_t i = first; i < end; ++i) {
            chunk.bounds.radius =
                std::max(chunk.bounds.radius,
                         glm::distance(mesh.vertices[mesh.indices[i]], chunk.bounds.center));
        }
        entry.chunks.push_back(chunk);
    }
}

void MeshCache::Release(Entry& entry) {
    if (entry.vao != 0) glDeleteVertexArrays(1, &entry.vao);
    if (entry.vbo != 0) glDeleteBuffers(1, &entry.vbo);
    if (entry.ibo != 0) glDeleteBuffers(1, &entry.ibo);
    // Resetting the names to zero makes a second Release harmless and a new Upload generate fresh
    // objects.
    entry = Entry{};
}

void MeshCache::Forget(const Mesh* mesh) {
    // The pointer serves only as a key and is not followed; an unknown mesh is ignored.
    const auto it = entries_.find(mesh);
    if (it == entries_.end()) return;
    Release(it->second);
    entries_.erase(it);
}

void MeshCache::Collect(std::uint64_t frame, std::uint64_t idleFrames) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Adding on the right avoids an unsigned wrap if lastUsedFrame is ahead of frame. With 60
        // idle frames, a mesh last used in frame 100 is kept in 160 and freed in 161.
        if (frame > it->second.lastUsedFrame + idleFrames) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::Clear() {
    for (auto& [mesh, entry] : entries_) Release(entry);
    entries_.clear();
}

}  // namespace seabed::gfx
