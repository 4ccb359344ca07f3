/*
 * Runs the procedural mesh generators and checks the geometry they return: sound indices, unit
 * normals, triangle budgets, winding, and a repeatable shape for the same seed. The later tests
 * follow those meshes into the scene, where a look component builds one when it is added and hands
 * it to the MeshRenderer on the same object, so the renderer has to be added first. They cover
 * sharing between equal props, the headless case, in which a mesh is built just for a mesh
 * collider, and the look templates in the assets folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <memory>
#include <string>
#include <vector>

#include "../core/test_world.hpp"
#include "platform/app.hpp"
#include "platform/physics.hpp"
#include "platform/rendering.hpp"
#include "presentation/meshes/ambient_meshes.hpp"
#include "presentation/meshes/mesh_ops.hpp"
#include "presentation/meshes/pickup_meshes.hpp"
#include "presentation/meshes/primitive_mesh.hpp"
#include "presentation/meshes/primitives.hpp"
#include "presentation/meshes/prop_mesh.hpp"
#include "presentation/meshes/seafloor_meshes.hpp"
#include "presentation/meshes/track_meshes.hpp"
#include "presentation/meshes/vehicle_body_mesh.hpp"
#include "presentation/meshes/vehicle_mesh.hpp"
#include "presentation/meshes/wheel_mesh.hpp"

namespace seabed::test {
namespace {

using namespace seabed::meshes;

// A generator call with fixed arguments, kept as a function so that the mesh is built inside the
// test's trace scope, and the most triangles it may have. A budget can be exact: a box needs 6
// faces of 2 triangles, which is its 12.
struct Case {
    const char* name;
    std::function<Mesh()> build;
    int maxTriangles;
};

VehicleLook Look(CabinShape cabin, bool spoiler) {
    VehicleLook l;
    l.cabin = cabin;
    l.spoiler = spoiler;
    return l;
}

std::vector<Case> AllGenerators() {
    std::vector<Case> cases = {
        {"box",
         [] {
             return MakeBox({1, 2, 3});
         },
         12},
        {"sphere", [] { return MakeSphere(1, 16, 8); }, 400},
        {"cylinder", [] { return MakeCylinder(0.5f, 2, 16); }, 200},
        {"cone", [] { return MakeFrustum(0.5f, 0, 1, 8); }, 100},
        {"capsule", [] { return MakeCapsule(0.5f, 2, 12, 8); }, 400},
        {"plane",
         [] {
             return MakePlane({10, 10}, 4);
         },
         32},
        {"wheel", [] { return MakeWheel(0.35f, 0.25f); }, 400},
        {"coin", [] { return MakeCoin(); }, 200},
        {"nitroCan", [] { return MakeNitroCan(); }, 600},
        {"hurdle", [] { return MakeHurdle(); }, 800},
        {"startGate", [] { return MakeStartGate(); }, 1000},
        {"rock", [] { return MakeRock(); }, 300},
        {"coral", [] { return MakeCoral(); }, 1000},
        {"kelp", [] { return MakeKelp(); }, 600},
        {"wreck", [] { return MakeWreck(); }, 400},
        {"fish", [] { return MakeFish(); }, 300},
        {"skyDome", [] { return MakeSkyDome(); }, 1200},
    };
    // Walks the cabin shapes by number, which covers them all as long as Pickup stays the last one
    // and the values have no gaps. The lambda captures by copy because it runs after the loop is
    // over.
    for (int c = 0; c <= static_cast<int>(CabinShape::Pickup); ++c)
        for (bool spoiler : {false, true})
            cases.push_back({"vehicle",
                             [=] { return MakeVehicle(Look(static_cast<CabinShape>(c), spoiler)); },
                             1500});
    return cases;
}

TEST(LookMeshes, EveryGeneratorBuildsAValidMeshWithinItsBudget) {
    for (const Case& c : AllGenerators()) {
        SCOPED_TRACE(c.name);
        const Mesh m = c.build();
        ASSERT_FALSE(m.vertices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        EXPECT_LE(TriangleCount(m), c.maxTriangles);
        EXPECT_EQ(m.normals.size(), m.vertices.size());
        EXPECT_EQ(m.colors.size(), m.vertices.size());
        EXPECT_EQ(m.uvs.size(), m.vertices.size());
        // An index past the end would have the renderer read beyond the vertex data. ASSERT stops
        // at the first one instead of reporting thousands.
        for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
        for (const auto& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
        // The sum is not finite as soon as one coordinate is NaN or infinite, so one check covers
        // all three.
        for (const auto& v : m.vertices) ASSERT_TRUE(std::isfinite(v.x + v.y + v.z));
    }
}

// Closed solids must face outwards: the signed volume of a closed mesh wound with
// cross(b - a, c - a) pointing out is positive.
float SignedVolume(const Mesh& m) {
    float v = 0;
    // Each triangle adds six times the signed volume of the tetrahedron it forms with the origin.
    // In a closed mesh the parts outside the solid cancel out, so it doesn't matter where the
    // origin lies. Writing t + 2 on the left keeps an empty index list from wrapping below zero.
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
        v += glm::dot(m.vertices[m.indices[t]],
                      glm::cross(m.vertices[m.indices[t + 1]], m.vertices[m.indices[t + 2]]));
    return v / 6.0f;
}

TEST(LookMeshes, ClosedSolidsFaceOutwardsAndTheSkyDomeInwards) {
    EXPECT_NEAR(SignedVolume(MakeBox({1, 2, 3})), 6.0f, 1e-3f);
    // The exact volume is 4/3 pi = 4.18879. Flat facets cut slightly inside the round surface,
    // hence the wider tolerance than for the box.
    EXPECT_NEAR(SignedVolume(MakeSphere(1, 32, 16)), 4.18879f, 0.1f);
    EXPECT_NEAR(SignedVolume(MakeCylinder(1, 2, 32)), 6.2832f, 0.1f);
    // The height of 4 includes both caps of radius 1, which leaves a cylinder of length 2 (6.2832)
    // and one whole sphere (4.18879).
    EXPECT_NEAR(SignedVolume(MakeCapsule(1, 4, 32, 16)), 6.2832f + 4.18879f,
                0.3f);  // 2 long middle
    const Vec2 square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // A unit square of 4 points drawn out to a depth of 2 has a volume of 2.
    EXPECT_NEAR(SignedVolume(MakeProfileExtrusion(square, 4, 2)), 2.0f, 1e-3f);
    // An irregular shape has no volume to compare with, so just the sign is checked.
    EXPECT_GT(SignedVolume(MakeRock()), 0.0f);
    EXPECT_LT(SignedVolume(MakeSkyDome(10)), 0.0f);
}

TEST(LookMeshes, SkyDomeRunsFromDeepBlueBelowToLightTealAbove) {
    const Mesh dome = MakeSkyDome();
    // Finds the colours at the lowest and highest vertex. The start values lie far outside the
    // dome, so the first vertex replaces both; among vertices of equal height the first one
    // counts.
    glm::vec4 lowest{0}, highest{0};
    float lo = 1e9f, hi = -1e9f;
    for (std::size_t i = 0; i < dome.vertices.size(); ++i) {
        if (dome.vertices[i].y < lo) lo = dome.vertices[i].y, lowest = dome.colors[i];
        if (dome.vertices[i].y > hi) hi = dome.vertices[i].y, highest = dome.colors[i];
    }
    EXPECT_GT(lowest.b, lowest.g);   // blue below
    EXPECT_GT(highest.g, lowest.g);  // brighter, greener above
    EXPECT_GT(highest.g, 0.6f);
}

TEST(LookMeshes, SeedsAndVehicleParametersChangeTheShape) {
    // Only the seed differs here, while the same seed on the next line must give exactly the same
    // vertices.
    EXPECT_NE(MakeRock({2, 1, 2}, 1).vertices, MakeRock({2, 1, 2}, 2).vertices);
    EXPECT_EQ(MakeRock({2, 1, 2}, 5).vertices, MakeRock({2, 1, 2}, 5).vertices);
    VehicleLook a, b;
    b.noseSlope = 0.9f;
    EXPECT_NE(MakeVehicleBody(a).vertices, MakeVehicleBody(b).vertices);
    // Wheels sit at the body's corners, on the ground.
    const Vec3 fl = WheelPosition(a, 0), rr = WheelPosition(a, 3);
    // Wheel 0 is at the front left and wheel 3 at the rear right, with +x to the right and +z
    // ahead.
    EXPECT_LT(fl.x, 0);
    EXPECT_GT(fl.z, 0);
    EXPECT_GT(rr.x, 0);
    EXPECT_LT(rr.z, 0);
    // A centre one radius up puts the bottom of the wheel at y = 0.
    EXPECT_FLOAT_EQ(fl.y, a.wheelRadius);
}

// Not a number, a negative width, a cabin shape outside the enum and an infinite height must each
// still give at least one triangle; what the shape looks like is left open.
TEST(LookMeshes, BadNumbersStillBuildSomething) {
    VehicleLook broken;
    broken.length = NAN;
    broken.width = -3;
    broken.cabin = static_cast<CabinShape>(42);
    EXPECT_GT(TriangleCount(MakeVehicle(broken)), 0);
    EXPECT_GT(TriangleCount(MakeCoin(-1)), 0);
    EXPECT_GT(TriangleCount(MakeKelp(INFINITY, 100)), 0);
}

TEST(LookMeshes, GeneratorComponentFillsTheSiblingRenderer) {
    TestWorld t;
    GameObject* coin = t.world.CreateObject("Coin");
    auto* renderer = coin->AddComponent<MeshRenderer>();
    renderer->shape = "cube";
    // No frame is run before the checks: adding the component is enough to build the mesh and to
    // clear the "cube" shape the renderer had.
    coin->AddComponent<PropMesh>();  // a coin by default
    ASSERT_NE(renderer->mesh, nullptr);
    EXPECT_EQ(renderer->mesh->name, "coin");
    EXPECT_TRUE(renderer->shape.empty());
}

// Nothing draws in a headless world: a look component (a prop, a car body, a wheel, a
// primitive) builds its mesh there only for a mesh collider that takes its shape from it.
TEST(LookMeshes, HeadlessLooksBuildTheirMeshOnlyForAMeshCollider) {
    const std::function<void(GameObject*)> looks[] = {
        [](GameObject* o) { o->AddComponent<PropMesh>()->kind = PropMesh::Kind::Rock; },
        [](GameObject* o) { o->AddComponent<VehicleBodyMesh>(); },
        [](GameObject* o) { o->AddComponent<WheelMesh>(); },
        [](GameObject* o) { o->AddComponent<PrimitiveMesh>(); }};
    for (const auto& addLook : looks) {
        TestWorld t;
        // Set before the looks are added, since that is when they decide whether to build.
        t.world.app().headless = true;
        GameObject* shown = t.world.CreateObject("Shown");
        auto* drawn = shown->AddComponent<MeshRenderer>();
        addLook(shown);
        EXPECT_EQ(drawn->mesh, nullptr);
        GameObject* solid = t.world.CreateObject("Solid");
        auto* shaped = solid->AddComponent<MeshRenderer>();
        // Added before the look, so that the look finds the collider when it decides.
        solid->AddComponent<MeshCollider>();
        addLook(solid);
        ASSERT_NE(shaped->mesh, nullptr);
        EXPECT_FALSE(shaped->mesh->indices.empty());
    }
}

// Props of the same numbers (a race's coins) show one mesh; any other number gets its own.
TEST(LookMeshes, PropsOfTheSameNumbersShareOneMesh) {
    TestWorld t;
    std::shared_ptr<Mesh> shown[3];
    PropMesh* props[3] = {};
    for (int i = 0; i < 3; ++i) {
        GameObject* coin = t.world.CreateObject("Coin");
        auto* renderer = coin->AddComponent<MeshRenderer>();
        props[i] = coin->AddComponent<PropMesh>();
        if (i == 2) {
            props[i]->size = {0.6f, 0.6f, 0.6f};
            // Adding the component already built the mesh at the default size, so after the change
            // Awake is called by hand to build it again.
            props[i]->Awake();
        }
        shown[i] = renderer->mesh;
    }
    // Compares the pointers: equal props must hold the very same mesh, not two equal copies.
    EXPECT_EQ(shown[0], shown[1]);
    ASSERT_NE(shown[2], nullptr);
    EXPECT_NE(shown[2], shown[0]);
    // A fresh Build shows that a shared mesh also has the right shape for its prop. Coin 1 is left
    // out because it shows the mesh of coin 0.
    for (int i : {0, 2}) EXPECT_EQ(shown[i]->vertices, props[i]->Build().vertices) << i;
}

// Every Look template of the game's content loads and builds its meshes.
TEST(LookMeshes, ShippedLookTemplatesLoad) {
    // Declared before the world, which is handed a reference to it, so that it is destroyed after
    // the world.
    MemoryPreferences prefs;
    World world(prefs, SEABED_TEST_DIR "/../assets");
    const char* names[] = {"LookCoin",      "LookNitroCan", "LookHurdle", "LookRock",
                           "LookCoral",     "LookKelp",     "LookWreck",  "LookFish",
                           "LookStartGate", "LookSkyDome"};
    std::vector<std::string> all(std::begin(names), std::end(names));
    for (const char* vehicle :
         {"LookVehicle0", "LookVehicle1", "LookVehicle2", "LookVehicle3", "LookVehicle4",
          "LookVehicle5", "LookVehicle6", "LookVehicle7", "LookVehicle8", "LookVehicle9"})
        all.emplace_back(vehicle);
    std::vector<std::vector<glm::vec3>> vehicleShapes;
    for (const std::string& name : all) {
        SCOPED_TRACE(name);
        GameObject* o = world.Instantiate(Prefab{name});
        ASSERT_NE(o, nullptr);
        std::vector<MeshRenderer*> renderers;
        o->GetComponentsInChildren(renderers);
        ASSERT_FALSE(renderers.empty());
        // A renderer can draw either a built mesh or a named shape, so one of the two must be
        // there.
        for (MeshRenderer* r : renderers)
            EXPECT_TRUE(r->mesh || !r->shape.empty()) << r->gameObject().name;
        // True when the name starts with "LookVehicle". The vertices of the first renderer found
        // stand for the whole vehicle in the comparison below.
        if (name.rfind("LookVehicle", 0) == 0)
            vehicleShapes.push_back(renderers[0]->mesh->vertices);
    }
    ASSERT_EQ(vehicleShapes.size(), 10u);
    // Compares each pair once, 45 for ten vehicles.
    for (std::size_t i = 0; i < vehicleShapes.size(); ++i)  // ten different cars
        for (std::size_t j = i + 1; j < vehicleShapes.size(); ++j)
            EXPECT_NE(vehicleShapes[i], vehicleShapes[j]) << i << " and " << j;
}

}  // namespace
}  // namespace seabed::test
