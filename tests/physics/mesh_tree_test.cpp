// The baked box trees of triangle meshes and the shared face data of boxes: a sound tree file
// gives back the tree the mesh builds, node for node, and one missing, cut short, made for
// another mesh or build, or damaged is passed over for a build; a world on baked trees drives a
// car exactly as one that built them.
#include "engine/physics/mesh_tree.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/box_features.hpp"
#include "physics_fixture.hpp"

namespace seabed::physics_detail {
namespace {

namespace fs = std::filesystem;

// A rolling grid of triangles, so the tree's boxes differ in every axis.
struct BumpyMesh {
    // Three numbers per corner, x, y and z. The Bullet array below only points into these two
    // vectors, so they must live as long as it does and must not be resized once it is made.
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;

    // Makes (cells + 1) squared corners and two triangles per cell: 625 corners and 1152 triangles
    // for 24 cells. The phase changes only the heights, so two meshes of equal cells have the same
    // counts and the same triangles but a different shape.
    BumpyMesh(int cells, float phase) {
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j)
                vertices.insert(vertices.end(), {static_cast<float>(i),
                                                 std::sin(0.7f * i + phase) * std::cos(0.4f * j),
                                                 static_cast<float>(j)});
        for (int i = 0; i < cells; ++i) {
            for (int j = 0; j < cells; ++j) {
                // Corners are stored row by row along z, so a + 1 is the next in z and a + cells +
                // 1 the next in x. With 8 cells, i = 1 and j = 2 give a = 11 and the triangles 11,
                // 12, 20 and 20, 12, 21.
                const int a = i * (cells + 1) + j;
                indices.insert(indices.end(),
                               {a, a + 1, a + cells + 1, a + cells + 1, a + 1, a + cells + 2});
            }
        }
        // Bullet takes the numbers of triangles and corners, not of array elements, and the
        // strides in bytes.
        array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
            static_cast<int>(vertices.size() / 3), vertices.data(), 3 * sizeof(btScalar));
        // The limits start inside out, so the first corner sets both and the result encloses
        // exactly the corners.
        btVector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
        for (std::size_t v = 0; v < vertices.size(); v += 3) {
            lo.setMin(btVector3(vertices[v], vertices[v + 1], vertices[v + 2]));
            hi.setMax(btVector3(vertices[v], vertices[v + 1], vertices[v + 2]));
        }
        array->setPremadeAabb(lo, hi);
    }
    std::uint64_t Key() const { return MeshTreeKey(vertices, indices); }
};

// Compares node by node and without tolerance, since a tree read from a file must be the built one
// and not just a similar one. The counts are checked first so that the loop's index is valid in
// both trees.
void ExpectSameTree(const MeshTree& a, const MeshTree& b) {
    ASSERT_EQ(a.NodeCount(), b.NodeCount());
    for (int i = 0; i < a.NodeCount(); ++i) {
        const btOptimizedBvhNode& x = a.Node(i);
        const btOptimizedBvhNode& y = b.Node(i);
        ASSERT_EQ(x.m_escapeIndex, y.m_escapeIndex) << "node " << i;
        // An escape index of -1 marks a leaf, and only a leaf names a triangle. In an inner node
        // the index is the distance to the node after its subtree.
        if (x.m_escapeIndex == -1) {
            ASSERT_EQ(x.m_triangleIndex, y.m_triangleIndex) << "node " << i;
        }
        // Only x, y and z are compared; the fourth number of a btVector3 is no part of the box.
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(x.m_aabbMinOrg[k], y.m_aabbMinOrg[k]) << "node " << i;
            ASSERT_EQ(x.m_aabbMaxOrg[k], y.m_aabbMaxOrg[k]) << "node " << i;
        }
    }
}

// A tree whose first node's escape points past the end: written with a correct checksum, so
// only the check of the nodes themselves can refuse it.
class BrokenTree : public MeshTree {
public:
    // The node array is a protected member, hence the derived class. The tree must be built first,
    // or there is no node 0. The jump of 1048576 is far beyond the 2303 nodes that 1152
    // single-triangle leaves make.
    void SendFirstNodeAway() { m_contiguousNodes[0].m_escapeIndex = 1 << 20; }
};

std::vector<unsigned char> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, so a shorter content leaves no old tail. The temporary stream closes at
// the end of the statement, and a read that follows sees all the bytes.
void WriteAll(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class MeshTreeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test has a folder named after itself. It is emptied first, because trees left by an
        // interrupted run could be read where a build is expected.
        folder_ = fs::temp_directory_path() /
                  ("seabed_mesh_trees_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(MeshTreeFiles, ASoundFileIsReadBackAndAnUnsoundOneIsBuiltInstead) {
    // The two meshes differ only in phase, so a tree of the one would fit the other by its counts.
    BumpyMesh mesh(24, 0.0f), other(24, 1.0f);
    MeshTree built;
    built.Build(*mesh.array);

    using Spoil = std::function<void(const std::string& path)>;
    const struct {
        const char* name;
        Spoil spoil;
        bool read;
    } cases[] = {
        {"sound", [](const std::string&) {}, true},
        {"missing", [](const std::string& path) { fs::remove(path); }, false},
        {"truncated",
         [](const std::string& path) {
             std::vector<unsigned char> bytes = ReadAll(path);
             // The header stays whole here, so the loss shows only in what follows it.
             bytes.resize(bytes.size() - 40);
             WriteAll(path, bytes);
         },
         false},
        {"cut to half a header", [](const std::string& path) { fs::resize_file(path, 20); }, false},
        {"made for another mesh",
         [&](const std::string& path) {
             MeshTree tree;
             tree.Build(*other.array);
             // Written under the path of the first mesh but with the other's key inside, so
             // finding the file by name is not enough to accept it.
             WriteAll(path, tree.Encode(other.Key()));
         },
         false},
        {"made by another version",
         [](const std::string& path) {
             std::vector<unsigned char> bytes = ReadAll(path);
             bytes[8] ^= 0xff;  // the version follows the 8-byte magic
             WriteAll(path, bytes);
         },
         false},
        {"damaged",
         [](const std::string& path) {
             std::vector<unsigned char> bytes = ReadAll(path);
             // Flips a single bit near the end and leaves the length as it was, so a check of the
             // size alone would not notice.
             bytes[bytes.size() - 30] ^= 0x10;
             WriteAll(path, bytes);
         },
         false},
        {"holding a node that leaves the tree",
         [&](const std::string& path) {
             BrokenTree tree;
             tree.Build(*mesh.array);
             tree.SendFirstNodeAway();
             WriteAll(path, tree.Encode(mesh.Key()));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Baking puts a sound file in place for each case, also after the case before has spoilt
        // or removed it. Spoiling comes between the baker and the reader, so the reader meets the
        // changed file.
        MeshTreeFolder baker;
        baker.Use(folder_.string(), true);
        baker.TreeFor(*mesh.array, mesh.vertices, mesh.indices);
        const std::string path = baker.PathOf(mesh.Key());
        ASSERT_TRUE(fs::exists(path));
        c.spoil(path);

        // A new reader per case starts its counters at zero, so exactly one of read and built may
        // become 1.
        MeshTreeFolder reader;
        reader.Use(folder_.string(), false);
        const auto tree = reader.TreeFor(*mesh.array, mesh.vertices, mesh.indices);
        EXPECT_EQ(reader.read(), c.read ? 1 : 0);
        EXPECT_EQ(reader.built(), c.read ? 0 : 1);
        // Holds for the refused files too: the caller gets the same tree whether it was read or
        // built.
        ExpectSameTree(*tree, built);
    }
}

TEST(MeshTreeKeys, NameTheMeshCornersAndTriangles) {
    const BumpyMesh mesh(8, 0.0f);
    std::vector<btScalar> moved = mesh.vertices;
    // Element 4 is the height of the second corner, moved to the very next number that can be
    // represented. Even this smallest change must give another key.
    moved[4] = std::nextafter(moved[4], 10.0f);
    std::vector<int> turned = mesh.indices;
    // Swapping two corners keeps the same triangle in space but turns its winding, and the key has
    // to tell the two apart.
    std::swap(turned[0], turned[1]);
    EXPECT_EQ(mesh.Key(), MeshTreeKey(mesh.vertices, mesh.indices));
    EXPECT_NE(mesh.Key(), MeshTreeKey(moved, mesh.indices));
    EXPECT_NE(mesh.Key(), MeshTreeKey(mesh.vertices, turned));
}

TEST_F(MeshTreeFiles, ACarOnBakedTreesDrivesExactlyAsOnBuiltOnes) {
    using namespace physics_test;
    // Bumps under the wheels, so they find many triangles of the tree.
    ShapeDesc ground = FlatMesh(-60.0f, 60.0f, -60.0f, 60.0f, 0.0f, 48, "Road");
    // Only the heights change, by at most 0.15, so the triangles of the flat mesh still fit
    // together.
    for (glm::vec3& v : ground.vertices) v.y = 0.15f * std::sin(0.9f * v.x) * std::cos(0.5f * v.z);
    auto drive = [&](bool bake) {
        PhysicsWorld world;
        world.UseMeshTreeFolder(folder_.string(), bake);
        AddGround(world, {ground});
        // Starts 0.3 above the rest height, more than the bumps rise, so the car drops onto the
        // ground instead of starting inside it.
        const Car car = AddCar(world, {0.3f, kCarRestHeight + 0.3f, -30.0f});
        for (WheelId w : car.wheels) world.SetMotorTorque(w, 400.0f);
        world.SetSteerAngle(car.wheels[0], 6.0f);
        world.SetSteerAngle(car.wheels[1], 6.0f);
        Simulate(world, 4.0f);
        // The baking run finds an empty folder and reads nothing; the second run reads the one
        // tree of the single ground mesh.
        EXPECT_EQ(world.MeshTreesRead(), bake ? 0 : 1);
        return std::pair(world.GetPosition(car.body), world.GetRotation(car.body));
    };
    // The baking run has to come first, since it writes the file that the second run reads.
    const auto built = drive(true);
    const auto read = drive(false);
    // Two cars that never moved would also agree, so the distance is checked before the
    // comparison.
    EXPECT_GT(glm::length(built.first - glm::vec3(0.3f, 0.0f, -30.0f)), 10.0f) << "it drove";
    // Equality is exact on purpose: the same tree visited in the same order gives the same
    // contacts, and four seconds of simulation would make a small difference grow.
    EXPECT_EQ(built.first, read.first);
    EXPECT_EQ(built.second, read.second);
}

TEST(BoxFeatures, ABoxOfAKnownSizeGetsTheSameFacesAsItsOwn) {
    BoxFeatures features;
    const btVector3 size(0.9f, 0.35f, 2.0f);
    // Another size goes in first, so the third call has to find its faces by size among two and
    // cannot just take the first box made.
    features.MakeSolidBox(btVector3(0.5f, 2.0f, 8.0f));
    features.MakeSolidBox(size);
    const auto copied = features.MakeSolidBox(size);
    // The reference works out its own faces through Bullet and shares nothing with the boxes
    // above.
    btBoxShape own(size);
    own.initializePolyhedralFeatures();
    const btConvexPolyhedron& a = *copied->getConvexPolyhedron();
    const btConvexPolyhedron& b = *own.getConvexPolyhedron();
    ASSERT_EQ(a.m_vertices.size(), b.m_vertices.size());
    // Compared place by place, so the order of the corners must match too; the face indices below
    // refer to it.
    for (int i = 0; i < a.m_vertices.size(); ++i) EXPECT_EQ(a.m_vertices[i], b.m_vertices[i]);
    ASSERT_EQ(a.m_faces.size(), b.m_faces.size());
    for (int f = 0; f < a.m_faces.size(); ++f) {
        ASSERT_EQ(a.m_faces[f].m_indices.size(), b.m_faces[f].m_indices.size());
        for (int i = 0; i < a.m_faces[f].m_indices.size(); ++i)
            EXPECT_EQ(a.m_faces[f].m_indices[i], b.m_faces[f].m_indices[i]);
        // A face plane is four numbers, the normal and the offset along it.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(a.m_faces[f].m_plane[k], b.m_faces[f].m_plane[k]);
    }
    ASSERT_EQ(a.m_uniqueEdges.size(), b.m_uniqueEdges.size());
    for (int i = 0; i < a.m_uniqueEdges.size(); ++i)
        EXPECT_EQ(a.m_uniqueEdges[i], b.m_uniqueEdges[i]);
    EXPECT_EQ(a.m_radius, b.m_radius);
    EXPECT_EQ(a.m_extents, b.m_extents);
    EXPECT_EQ(a.m_localCenter, b.m_localCenter);
}

}  // namespace
}  // namespace seabed::physics_detail
