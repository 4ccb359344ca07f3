#include "engine/physics/mesh_tree.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/log.hpp"

namespace seabed::physics_detail {
namespace {

// A tree file: the header, then each node in tree order. Written and read by the same build of
// the game, so numbers are in the machine's own byte order; the header says which build.
constexpr char kMagic[8] = {'S', 'B', 'M', 'T', 'R', 'E', 'E', '1'};
constexpr std::uint32_t kFormatVersion = 1;
constexpr std::uint32_t kPlainTree = 0;  // plain float boxes (the packed kind would be 1)

struct FileHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t treeKind;
    std::uint32_t scalarBytes;
    std::uint32_t pointerBytes;
    std::uint32_t libraryVersion;
    std::uint32_t triangles;
    std::uint64_t key;
    std::uint32_t nodes;
    std::uint32_t unused;
    std::uint64_t checksum;  // of the node records
};

// A node as its fields: the box, then the escape (how many nodes to skip past its subtree; -1
// for a leaf) and a leaf's triangle.
struct NodeRecord {
    btScalar min[3];
    btScalar max[3];
    std::int32_t escape;
    std::int32_t triangle;
};
static_assert(sizeof(NodeRecord) == 6 * sizeof(btScalar) + 8, "node records have no padding");

FileHeader HeaderOf(std::uint64_t key, int triangles, int nodes) {
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFormatVersion;
    h.treeKind = kPlainTree;
    h.scalarBytes = sizeof(btScalar);
    h.pointerBytes = sizeof(void*);
    h.libraryVersion = BT_BULLET_VERSION;
    h.triangles = static_cast<std::uint32_t>(triangles);
    h.key = key;
    h.nodes = static_cast<std::uint32_t>(nodes);
    return h;
}

// A 64-bit hash of whole words: the mesh is a few MB, so a byte at a time would cost more
// than a millisecond of the start it saves.
class WordHash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t at = 0;
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, 8);
            Mix(word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes + at, size - at);
        Mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
    }
    std::uint64_t Value() const {
        std::uint64_t h = h_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 33);
    }

private:
    void Mix(std::uint64_t word) {
        h_ ^= word * 0x9e3779b97f4a7c15ull;
        h_ = std::rotl(h_, 31) * 0xbf58476d1ce4e5b9ull;
    }
    std::uint64_t h_ = 0x5eabed7ee5ull;
};

}  // namespace

std::uint64_t MeshTreeKey(std::span<const btScalar> vertices, std::span<const int> indices) {
    WordHash hash;
    const FileHeader settings = HeaderOf(0, 0, 0);
    hash.Add(&settings, sizeof settings);
    hash.Add(vertices.data(), vertices.size_bytes());
    hash.Add(indices.data(), indices.size_bytes());
    return hash.Value();
}

void MeshTree::Build(btStridingMeshInterface& mesh) {
    btVector3 lo, hi;
    mesh.getPremadeAabb(&lo, &hi);  // what the mesh shape hands its own tree; a plain tree
                                    // keeps its boxes unpacked and never reads it
    build(&mesh, false, lo, hi);
}

std::vector<unsigned char> MeshTree::Encode(std::uint64_t key) const {
    const int nodes = NodeCount();
    int triangles = 0;
    std::vector<NodeRecord> records(static_cast<std::size_t>(nodes));
    for (int i = 0; i < nodes; ++i) {
        const btOptimizedBvhNode& n = m_contiguousNodes[i];
        NodeRecord& r = records[static_cast<std::size_t>(i)];
        for (int a = 0; a < 3; ++a) {
            r.min[a] = n.m_aabbMinOrg[a];
            r.max[a] = n.m_aabbMaxOrg[a];
        }
        r.escape = n.m_escapeIndex;
        r.triangle = n.m_triangleIndex;
        if (r.escape == -1) ++triangles;
    }
    FileHeader header = HeaderOf(key, triangles, nodes);
    WordHash checksum;
    checksum.Add(records.data(), records.size() * sizeof(NodeRecord));
    header.checksum = checksum.Value();
    std::vector<unsigned char> bytes(sizeof header + records.size() * sizeof(NodeRecord));
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, records.data(), records.size() * sizeof(NodeRecord));
    return bytes;
}

bool MeshTree::Decode(std::span<const unsigned char> bytes, std::uint64_t key, int triangles,
                      std::string& why) {
    why.clear();
    FileHeader h{};
    if (triangles < 1) {
        why = "for a mesh without triangles";
        return false;
    }
    if (bytes.size() < sizeof h) {
        why = "shorter than its header";
        return false;
    }
    std::memcpy(&h, bytes.data(), sizeof h);
    const FileHeader expected = HeaderOf(key, triangles, 2 * triangles - 1);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        why = "not a mesh tree file";
        return false;
    }
    if (h.version != expected.version || h.treeKind != expected.treeKind ||
        h.scalarBytes != expected.scalarBytes || h.pointerBytes != expected.pointerBytes ||
        h.libraryVersion != expected.libraryVersion) {
        why = "made by another build of the game";
        return false;
    }
    if (h.key != key || h.triangles != expected.triangles || h.nodes != expected.nodes) {
        why = "made for another mesh";
        return false;
    }
    const std::size_t count = h.nodes;
    if (bytes.size() - sizeof h != count * sizeof(NodeRecord)) {
        why = "truncated or overlong";
        return false;
    }
    WordHash checksum;
    checksum.Add(bytes.data() + sizeof h, count * sizeof(NodeRecord));
    if (checksum.Value() != h.checksum) {
        why = "damaged (its checksum does not match)";
        return false;
    }

    // Checked node by node as the tree takes it: a walk over the nodes only ever steps
    // forward, by one or by a node's escape, so escapes that stay inside the tree and leaves
    // that name each triangle once are all a walk needs. The array is sized as a build leaves
    // it, with room for 2n nodes.
    m_useQuantization = false;
    m_SubtreeHeaders.clear();
    m_subtreeHeaderCount = 0;
    m_contiguousNodes.resize(static_cast<int>(count + 1));
    std::vector<unsigned char> seen(static_cast<std::size_t>(triangles), 0);
    int leaves = 0;
    const unsigned char* at = bytes.data() + sizeof h;
    for (std::size_t i = 0; i < count; ++i, at += sizeof(NodeRecord)) {
        NodeRecord r;
        std::memcpy(&r, at, sizeof r);
        // Also false for a box with a NaN, which no ray or box would ever overlap.
        const bool box = r.min[0] <= r.max[0] && r.min[1] <= r.max[1] && r.min[2] <= r.max[2];
        bool node = false;
        if (r.escape == -1) {
            const auto t = static_cast<std::size_t>(r.triangle);
            node = t < seen.size() && !seen[t];
            if (node) {
                seen[t] = 1;
                ++leaves;
            }
        } else {
            node = r.escape >= 1 && static_cast<std::size_t>(r.escape) <= count - i;
        }
        if (!box || !node) {
            why = !box ? "holding a node with an empty box"
                       : "holding a node outside the tree or a triangle twice";
            break;
        }
        btOptimizedBvhNode& n = m_contiguousNodes[static_cast<int>(i)];
        n.m_aabbMinOrg.setValue(r.min[0], r.min[1], r.min[2]);
        n.m_aabbMaxOrg.setValue(r.max[0], r.max[1], r.max[2]);
        n.m_escapeIndex = r.escape;
        n.m_subPart = 0;
        n.m_triangleIndex = r.escape == -1 ? r.triangle : 0;
    }
    if (why.empty() && leaves != triangles) why = "missing leaves";
    if (!why.empty()) {
        m_contiguousNodes.clear();
        m_curNodeIndex = 0;
        return false;
    }
    m_curNodeIndex = static_cast<int>(count);
    return true;
}

void MeshTreeFolder::Use(std::string folder, bool bake) {
    folder_ = std::move(folder);
    bake_ = bake && !folder_.empty();
    written_.clear();
}

std::string MeshTreeFolder::PathOf(std::uint64_t key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.tree", static_cast<unsigned long long>(key));
    return (std::filesystem::path(folder_) / name).string();
}

std::unique_ptr<MeshTree> MeshTreeFolder::TreeFor(btStridingMeshInterface& mesh,
                                                  std::span<const btScalar> vertices,
                                                  std::span<const int> indices) {
    auto tree = std::make_unique<MeshTree>();
    const int triangles = static_cast<int>(indices.size() / 3);
    if (!folder_.empty()) {
        const std::uint64_t key = MeshTreeKey(vertices, indices);
        if (!bake_ && Read(key, triangles, *tree)) {
            ++read_;
            return tree;
        }
        tree->Build(mesh);
        ++built_;
        if (bake_) Write(key, *tree);
        return tree;
    }
    tree->Build(mesh);
    ++built_;
    return tree;
}

bool MeshTreeFolder::Read(std::uint64_t key, int triangles, MeshTree& tree) const {
    const std::string path = PathOf(key);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        log::Debug("physics: no baked tree {} for a mesh of {} triangles; building it", path,
                   triangles);
        return false;
    }
    // Left uninitialised: the file overwrites it all, and zeroing a few MB first costs more
    // than the read.
    const auto size = static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0));
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size))) {
        log::Warning("physics: cannot read the mesh tree file {}; building the tree instead", path);
        return false;
    }
    std::string why;
    if (tree.Decode({bytes.get(), size}, key, triangles, why)) return true;
    log::Warning("physics: the mesh tree file {} is {}; building the tree instead", path, why);
    return false;
}

void MeshTreeFolder::Write(std::uint64_t key, const MeshTree& tree) {
    if (!written_.insert(key).second) return;
    const std::string path = PathOf(key);
    const std::string partial = path + ".partial";
    const std::vector<unsigned char> bytes = tree.Encode(key);
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            log::Error("physics: cannot write the mesh tree file {}", partial);
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) log::Error("physics: cannot write the mesh tree file {}: {}", path, error.message());
}

}  // namespace seabed::physics_detail
