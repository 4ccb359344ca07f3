#pragma once
// The box trees of static triangle meshes, and the files they are baked into. Private to the
// physics folder.
//
// A triangle mesh finds the triangles near a wheel's ray or a car's box through a tree of boxes
// over its triangles. Building the trees of a circuit's road, verges, barriers and sea floor is
// most of what the first frame of a race spends on physics, yet they come out the same on every
// start: the build bakes them (tools/bake_mesh_trees.cpp) into a folder of files, one a mesh,
// named by a key of the mesh's corners and triangles, and a start reads them back. A file is
// content: one that is truncated, made for another mesh or by another build, or damaged is
// logged and the tree is built as before. A tree read back is the tree the build made, node for
// node, so rays and contacts find the same triangles in the same order.
#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace seabed::physics_detail {

// Names a tree's mesh: its corners and triangles, and everything else the tree is made from
// (the tree's kind, the physics library's version, number sizes).
std::uint64_t MeshTreeKey(std::span<const btScalar> vertices, std::span<const int> indices);

class MeshTree : public btOptimizedBvh {
public:
    MeshTree() = default;
    ~MeshTree() override;
    MeshTree(const MeshTree&) = delete;
    MeshTree& operator=(const MeshTree&) = delete;

    // Built as the physics library builds a mesh shape's own tree: a tree of plain float boxes.
    // It builds in two thirds of the time of the packed one (which unpacks every box again at
    // each level it splits), for a few MB more on the circuit's meshes, and finds the same
    // triangles.
    void Build(btStridingMeshInterface& mesh);

    // The file of this tree for the mesh named `key`.
    std::vector<unsigned char> Encode(std::uint64_t key) const;
    // Takes the tree from the file at `path` when it holds a sound tree for the mesh named `key`
    // of `triangles` triangles; otherwise says why not in `why` (empty when there is no file)
    // and leaves the tree empty. The nodes are used where the file is mapped, never copied:
    // the tree keeps the mapping.
    bool Load(const std::string& path, std::uint64_t key, int triangles, std::string& why);

    int NodeCount() const { return m_curNodeIndex; }
    const btOptimizedBvhNode& Node(int index) const { return m_contiguousNodes[index]; }

private:
    bool TakeNodes(std::uint64_t key, int triangles, std::string& why);
    void Unmap();

    void* mapped_ = nullptr;
    std::size_t mappedSize_ = 0;
};

// Where a body store's mesh trees come from: the files of a folder, or built when the folder has
// no sound file for a mesh. A baking run writes every tree it builds into the folder.
class MeshTreeFolder {
public:
    // An empty folder builds every tree.
    void Use(std::string folder, bool bake);

    std::unique_ptr<MeshTree> TreeFor(btStridingMeshInterface& mesh,
                                      std::span<const btScalar> vertices,
                                      std::span<const int> indices);

    int read() const { return read_; }
    int built() const { return built_; }
    std::string PathOf(std::uint64_t key) const;

private:
    void Write(std::uint64_t key, const MeshTree& tree);

    std::string folder_;
    bool bake_ = false;
    std::unordered_set<std::uint64_t> written_;
    int read_ = 0;
    int built_ = 0;
};

}  // namespace seabed::physics_detail
