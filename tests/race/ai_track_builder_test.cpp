/*
 * Checks the circuit that TrackBuilder generates from control points: surfaces, checkpoints, one
 * waypoint loop per lane, start poses and barriers. The fixture fills in the builder while its
 * object is inactive, and activating it runs the build. Results are then measured against the
 * track's own centre line through DistanceFromCentre, SampleCentre and SampleTangent. The barrier
 * gap test skips the builder and calls BuildBarrierMesh on two splines.
 */
#include <gtest/gtest.h>

#include "../core/test_world.hpp"
#include "common/layers.hpp"
#include "platform/physics.hpp"
#include "platform/rendering.hpp"
#include "race/ai_node.hpp"
#include "race/ai_path.hpp"
#include "race/track/track_builder.hpp"
#include "race/track/track_meshes.hpp"

namespace seabed::test {
namespace {

struct Circuit : ::testing::Test, TestWorld {
    TrackBuilder* track = nullptr;
    Circuit() {
        GameObject* o = world.CreateObject("Circuit");
        // Inactive first, so that Awake waits until the control points and lanes are set;
        // otherwise it would build from the defaults.
        o->SetActive(false);
        track = o->AddComponent<TrackBuilder>();
        // Corners of a square with 100 m sides. The barrier test relies on its middle being at x =
        // 50.
        track->controlPoints = {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}, {100, 0, 0}};
        track->laneOffsets = {-3, 3};
        o->SetActive(true);  // builds in Awake
    }
};

TEST_F(Circuit, BuildsSurfacesCheckpointsAndClosedWaypointLoops) {
    const int children = track->transform().childCount();
    track->Build();  // idempotent
    EXPECT_EQ(track->transform().childCount(), children);
    EXPECT_EQ(track->transform().Find("Road")->gameObject().tag, "Road");
    EXPECT_EQ(track->transform().Find("Verges")->gameObject().tag, "Grass");
    EXPECT_EQ(track->transform().Find("SeaFloor")->gameObject().tag, "Sand");
    EXPECT_NE(track->transform().Find("Road")->gameObject().GetComponent<MeshCollider>(), nullptr);

    Transform* cps = track->checkpointsRoot();
    ASSERT_NE(cps, nullptr);
    // A fatal check, since the loop below fetches children 0 to 7 without testing them.
    ASSERT_EQ(cps->childCount(), 8);
    for (int i = 0; i < 8; ++i) {
        GameObject& cp = cps->GetChild(i)->gameObject();
        EXPECT_EQ(cp.tag, "CheckPoint");
        ASSERT_NE(cp.GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(cp.GetComponent<BoxCollider>()->isTrigger);
    }
    // The last checkpoint is the start/finish line.
    EXPECT_LT(glm::distance(cps->GetChild(7)->position(), track->SampleCentre(0) + Vec3(0, 2, 0)),
              0.1f);

    ASSERT_EQ(track->laneCount(), 2);
    for (int lane = 0; lane < 2; ++lane) {
        Transform* root = track->waypointsRoot(lane);
        ASSERT_NE(root, nullptr);
        AIPath* path = root->gameObject().GetComponent<AIPath>();
        ASSERT_NE(path, nullptr);
        Transform* node = path->firstNode.Get();
        ASSERT_NE(node, nullptr);
        // Following nextNode visits every waypoint once and comes back to the first.
        int steps = 0;
        // The cap of 1000 ends the walk if the links run into a ring that leaves out the first
        // node. Coming back after exactly as many steps as there are children proves that none is
        // skipped or repeated.
        do {
            node = node->gameObject().GetComponent<AINode>()->nextNode.Get();
            ASSERT_NE(node, nullptr);
            ++steps;
        } while (node != path->firstNode.Get() && steps < 1000);
        EXPECT_EQ(steps, root->childCount());
        // The distance has no sign, so the lanes at -3 and +3 both read as 3.
        const float off = track->DistanceFromCentre(root->GetChild(5)->position());
        EXPECT_NEAR(off, 3, 0.3f);
    }
    // An index past the last lane gives null.
    EXPECT_EQ(track->waypointsRoot(2), nullptr);
}

TEST_F(Circuit, StartPosesSitOnTheRoadFacingAlongIt) {
    for (int slot = 0; slot < 8; ++slot) {
        Vec3 p;
        Quat q;
        track->StartPose(slot, p, q);
        EXPECT_LT(track->DistanceFromCentre(p), track->roadWidth * 0.5f) << slot;
        const Vec3 fwd = q * Vec3(0, 0, 1);
        // Slots stand in pairs, with rows 8 m apart going back from startDistance: slots 0 and 1
        // are on it, slots 6 and 7 are 24 m behind. Dividing by the length turns metres into a
        // fraction of the lap.
        const float t = (track->startDistance - (slot / 2) * 8.0f) / track->length();
        EXPECT_GT(glm::dot(fwd, track->SampleTangent(t)), 0.99f) << slot;
    }
}

// The barriers stand at the verges' outer edges all round, on the layer wheels never stand on.
TEST_F(Circuit, BarriersLineBothEdgesOfTheVerges) {
    GameObject& walls = track->transform().Find("Barriers")->gameObject();
    EXPECT_EQ(walls.tag, "Barrier");
    EXPECT_EQ(walls.layer, kBarrierLayer);
    ASSERT_NE(walls.GetComponent<MeshCollider>(), nullptr);
    const Mesh& mesh = *walls.GetComponent<MeshRenderer>()->mesh;
    const float edge = track->roadWidth * 0.5f + track->kerbWidth + track->vergeWidth;
    // These split the circuit at x = 50, the middle of the square, and do not mean the left and
    // right wall. They count indices, so a vertex shared by several triangles counts more than
    // once.
    int left = 0, right = 0;
    for (const std::uint32_t i : mesh.indices) {
        // Mesh vertices are local to the object, while the distance is measured from a world
        // position.
        const Vec3 p = track->transform().TransformPoint(mesh.vertices[i]);
        const float off = track->DistanceFromCentre(p);
        EXPECT_GT(off, edge - 0.35f);
        EXPECT_LT(off, edge + 0.45f);
        EXPECT_LE(p.y, track->barrierHeight + 0.01f);
        (p.x > 50 ? right : left)++;
    }
    EXPECT_GT(left, 100);
    EXPECT_GT(right, 100);
}

// A circuit whose two straights run 20 m apart would have each inner wall standing on the
// other straight's road: those walls are left out, the outer ones stay.
TEST(BarrierMesh, IsLeftOpenWhereTheTrackPassesCloseToItself) {
    TrackSpline close, apart;
    close.Build({{0, 0, 0}, {0, 0, 200}, {20, 0, 200}, {20, 0, 0}}, 2);
    apart.Build({{0, 0, 0}, {0, 0, 200}, {80, 0, 200}, {80, 0, 0}}, 2);
    const TrackProfile profile;
    Mesh a, b;
    int gapsClose = 0, gapsApart = 0;
    BuildBarrierMesh(close, profile, 1.5f, Color{}, a, &gapsClose);
    BuildBarrierMesh(apart, profile, 1.5f, Color{}, b, &gapsApart);
    EXPECT_EQ(gapsApart, 0);
    EXPECT_GT(gapsClose, close.sampleCount() * 0.6);  // most of both inner walls
    EXPECT_LT(gapsClose, close.sampleCount() * 1.2);  // never the outer ones
    // The gaps must not empty the mesh: with the outer wall still standing, more than a quarter of
    // the wide circuit's indices remain.
    EXPECT_GT(a.indices.size(), b.indices.size() / 4);
}

// Two points cannot enclose a circuit. The build has to stop before it creates anything, leaving
// no children, a null checkpoint root and zero length.
TEST(CircuitErrors, TooFewControlPointsLogsAndBuildsNothing) {
    TestWorld tw;
    GameObject* o = tw.world.CreateObject("Bad");
    o->SetActive(false);
    auto* track = o->AddComponent<TrackBuilder>();
    track->controlPoints = {{0, 0, 0}, {0, 0, 10}};
    o->SetActive(true);
    EXPECT_EQ(o->transform().childCount(), 0);
    EXPECT_EQ(track->checkpointsRoot(), nullptr);
    EXPECT_EQ(track->length(), 0);
}

}  // namespace
}  // namespace seabed::test
