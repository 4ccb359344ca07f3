#include "engine/physics/mesh_tree.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/log.hpp"

namespace seabed::physics_detail {
namespace {

// A tree file: the header, then the nodes in tree order exactly as the physics library holds
// them, so a start maps the file and walks the nodes where they lie: no copy, and no fresh
// memory to fault in and clear (a circuit's trees are a few MB). Written and read by the same
// build of the game, so numbers are in the machine's own byte order; the header says which
// build.
constexpr char kMagic[8] = {'S', 'B', 'M', 'T', 'R', 'E', 'E', '2'};
constexpr std::uint32_t kFormatVersion = 2;
constexpr std::uint32_t kPlainTree = 0;  // plain float boxes (the packed kind would be 1)

struct FileHeader {
    char magic[8];
    std::uint32_t version;
    std::uint32_t treeKind;
    std::uint32_t scalarBytes;
    std::uint32_t pointerBytes;
    std::uint32_t nodeBytes;
    std::uint32_t libraryVersion;
    std::uint64_t key;
    std::uint32_t triangles;
    std::uint32_t nodes;
    std::uint64_t checksum;  // of the nodes
    std::uint64_t unused;
};
// The nodes after it must lie as aligned as the library wants them; a mapping starts on a page.
static_assert(sizeof(FileHeader) % 16 == 0);
static_assert(alignof(btOptimizedBvhNode) <= 16);

FileHeader HeaderOf(std::uint64_t key, int triangles, int nodes) {
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFormatVersion;
    h.treeKind = kPlainTree;
    h.scalarBytes = sizeof(btScalar);
    h.pointerBytes = sizeof(void*);
    h.nodeBytes = sizeof(btOptimizedBvhNode);
    h.libraryVersion = BT_BULLET_VERSION;
    h.key = key;
    h.triangles = static_cast<std::uint32_t>(triangles);
    h.nodes = static_cast<std::uint32_t>(nodes);
    return h;
}

// A 64-bit hash of whole words in four independent lanes, so it runs at a few bytes a cycle:
// a circuit's meshes and trees are several MB, hashed on every start.
class WordHash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t at = 0;
        for (; at + 32 <= size; at += 32) {
            std::uint64_t w[4];
            std::memcpy(w, bytes + at, 32);
            for (int i = 0; i < 4; ++i) lanes_[i] = Mix(lanes_[i], w[i]);
        }
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + at, 8);
            lanes_[0] = Mix(lanes_[0], word);
        }
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes + at, size - at);
        lanes_[1] = Mix(lanes_[1], tail ^ (static_cast<std::uint64_t>(size) << 56));
    }
    std::uint64_t Value() const {
        std::uint64_t h = 0;
        for (std::uint64_t lane : lanes_) h = Mix(h, lane);
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 33);
    }

private:
    static std::uint64_t Mix(std::uint64_t h, std::uint64_t word) {
        h ^= word * 0x9e3779b97f4a7c15ull;
        return std::rotl(h, 31) * 0xbf58476d1ce4e5b9ull;
    }
    std::uint64_t lanes_[4] = {0x5eabed7ee5ull, 1, 2, 3};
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

MeshTree::~MeshTree() { Unmap(); }

void MeshTree::Unmap() {
    // The node array only borrows the mapping: let it go before the mapping does.
    m_contiguousNodes.clear();
    m_curNodeIndex = 0;
    if (mapped_ != nullptr) munmap(mapped_, mappedSize_);
    mapped_ = nullptr;
    mappedSize_ = 0;
}

void MeshTree::Build(btStridingMeshInterface& mesh) {
    Unmap();
    btVector3 lo, hi;
    mesh.getPremadeAabb(&lo, &hi);  // what the mesh shape hands its own tree; a plain tree
                                    // keeps its boxes unpacked and never reads it
    build(&mesh, false, lo, hi);
}

std::vector<unsigned char> MeshTree::Encode(std::uint64_t key) const {
    const int count = NodeCount();
    // Only the fields a walk reads, the rest zero, so a bake writes the same bytes every time.
    std::vector<btOptimizedBvhNode> nodes(static_cast<std::size_t>(count));
    std::memset(static_cast<void*>(nodes.data()), 0, nodes.size() * sizeof(btOptimizedBvhNode));
    int triangles = 0;
    for (int i = 0; i < count; ++i) {
        const btOptimizedBvhNode& from = m_contiguousNodes[i];
        btOptimizedBvhNode& n = nodes[static_cast<std::size_t>(i)];
        n.m_aabbMinOrg.setValue(from.m_aabbMinOrg.x(), from.m_aabbMinOrg.y(),
                                from.m_aabbMinOrg.z());
        n.m_aabbMaxOrg.setValue(from.m_aabbMaxOrg.x(), from.m_aabbMaxOrg.y(),
                                from.m_aabbMaxOrg.z());
        n.m_escapeIndex = from.m_escapeIndex;
        if (from.m_escapeIndex == -1) {
            n.m_triangleIndex = from.m_triangleIndex;
            ++triangles;
        }
    }
    const std::size_t nodeBytes = nodes.size() * sizeof(btOptimizedBvhNode);
    FileHeader header = HeaderOf(key, triangles, count);
    WordHash checksum;
    checksum.Add(nodes.data(), nodeBytes);
    header.checksum = checksum.Value();
    std::vector<unsigned char> bytes(sizeof header + nodeBytes);
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, static_cast<const void*>(nodes.data()), nodeBytes);
    return bytes;
}

bool MeshTree::Load(const std::string& path, std::uint64_t key, int triangles, std::string& why) {
    Unmap();
    why.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;  // no file: nothing to say
    struct stat info {};
    void* at = MAP_FAILED;
    if (fstat(fd, &info) == 0 && info.st_size >= static_cast<off_t>(sizeof(FileHeader))) {
        // Read only: the physics library never writes a static mesh's tree, and a private
        // writable mapping would copy every page it maps ahead.
        int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
        flags |= MAP_POPULATE;  // the whole tree is walked at once below
#endif
        at = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, flags, fd, 0);
    }
    close(fd);
    if (at == MAP_FAILED) {
        why = info.st_size < static_cast<off_t>(sizeof(FileHeader)) ? "shorter than its header"
                                                                    : "unreadable";
        return false;
    }
    mapped_ = at;
    mappedSize_ = static_cast<std::size_t>(info.st_size);
    if (TakeNodes(key, triangles, why)) return true;
    Unmap();
    return false;
}

bool MeshTree::TakeNodes(std::uint64_t key, int triangles, std::string& why) {
    if (triangles < 1) {
        why = "for a mesh without triangles";
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(mapped_);
    FileHeader h{};
    std::memcpy(&h, bytes, sizeof h);
    const FileHeader expected = HeaderOf(key, triangles, 2 * triangles - 1);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) {
        why = "not a mesh tree file of this build";
        return false;
    }
    if (h.version != expected.version || h.treeKind != expected.treeKind ||
        h.scalarBytes != expected.scalarBytes || h.pointerBytes != expected.pointerBytes ||
        h.nodeBytes != expected.nodeBytes || h.libraryVersion != expected.libraryVersion) {
        why = "made by another build of the game";
        return false;
    }
    if (h.key != key || h.triangles != expected.triangles || h.nodes != expected.nodes) {
        why = "made for another mesh";
        return false;
    }
    const std::size_t count = h.nodes;
    if (mappedSize_ - sizeof h != count * sizeof(btOptimizedBvhNode)) {
        why = "truncated or overlong";
        return false;
    }
    const auto* nodes =
        reinterpret_cast<btOptimizedBvhNode*>(static_cast<unsigned char*>(mapped_) + sizeof h);
    WordHash checksum;
    checksum.Add(nodes, count * sizeof(btOptimizedBvhNode));
    if (checksum.Value() != h.checksum) {
        why = "damaged (its checksum does not match)";
        return false;
    }
    // Checked node by node before the tree takes them: a walk over the nodes only ever steps
    // forward, by one or by a node's escape, so escapes that stay inside the tree and leaves
    // that name each triangle of the one part once are all a walk needs.
    std::vector<unsigned char> seen(static_cast<std::size_t>(triangles), 0);
    int leaves = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const btOptimizedBvhNode& n = nodes[i];
        const btVector3& lo = n.m_aabbMinOrg;
        const btVector3& hi = n.m_aabbMaxOrg;
        // Also false for a box with a NaN, which no ray or box would ever overlap.
        if (!(lo.x() <= hi.x() && lo.y() <= hi.y() && lo.z() <= hi.z())) {
            why = "holding a node with an empty box";
            return false;
        }
        if (n.m_escapeIndex == -1) {
            const auto t = static_cast<std::size_t>(n.m_triangleIndex);
            if (n.m_subPart != 0 || t >= seen.size() || seen[t] != 0) {
                why = "holding a leaf outside the mesh or a triangle twice";
                return false;
            }
            seen[t] = 1;
            ++leaves;
        } else if (n.m_escapeIndex < 1 || static_cast<std::size_t>(n.m_escapeIndex) > count - i) {
            why = "holding a node whose escape leaves the tree";
            return false;
        }
    }
    if (leaves != triangles) {
        why = "missing leaves";
        return false;
    }
    m_useQuantization = false;
    m_SubtreeHeaders.clear();
    m_subtreeHeaderCount = 0;
    m_contiguousNodes.initializeFromBuffer(const_cast<btOptimizedBvhNode*>(nodes),
                                           static_cast<int>(count), static_cast<int>(count));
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
    if (folder_.empty()) {
        tree->Build(mesh);
        ++built_;
        return tree;
    }
    const std::uint64_t key = MeshTreeKey(vertices, indices);
    if (!bake_) {
        const std::string path = PathOf(key);
        const int triangles = static_cast<int>(indices.size() / 3);
        std::string why;
        if (tree->Load(path, key, triangles, why)) {
            ++read_;
            return tree;
        }
        if (why.empty()) {
            log::Debug("physics: no baked tree {} for a mesh of {} triangles; building it", path,
                       triangles);
        } else {
            log::Warning("physics: the mesh tree file {} is {}; building the tree instead", path,
                         why);
        }
    }
    tree->Build(mesh);
    ++built_;
    if (bake_) Write(key, *tree);
    return tree;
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
    // Renamed into place: a game reading the folder meanwhile, or holding the old file mapped,
    // never sees half a file.
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error) log::Error("physics: cannot write the mesh tree file {}: {}", path, error.message());
}

}  // namespace seabed::physics_detail
