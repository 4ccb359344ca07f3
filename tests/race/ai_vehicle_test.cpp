/*
 * Checks the driver that steers an AI car along linked waypoints: smoothed steering, braking on
 * marked nodes and moving from node to node. The fixture makes an inactive car and an empty path.
 * A test adds nodes, links them through BuildPath or by hand, and then calls Start. After that it
 * calls AICarControl directly or steps whole frames, and reads the driver's public fields.
 */
#include "race/ai_vehicle.hpp"

#include <gtest/gtest.h>

#include "../core/test_world.hpp"
#include "race/ai_node.hpp"
#include "race/ai_path.hpp"
#include "vehicle/vehicle_control.hpp"

namespace seabed::test {
namespace {

struct WaypointDriver : ::testing::Test, TestWorld {
    AIVehicle* ai = nullptr;
    VehicleControl* vc = nullptr;
    GameObject* path = nullptr;
    // An AI vehicle at the origin facing +z; its model is a bare VehicleControl, never awake
    // enough to drive (no wheels), which is all the driver needs to read.
    WaypointDriver() {
        GameObject* car = world.CreateObject("Opponent");
        // Held inactive until Start, so that the first node is set before the driver begins.
        car->SetActive(false);
        vc = car->AddComponent<VehicleControl>();
        vc->vehicleMode = VehicleMode::AICar;
        ai = car->AddComponent<AIVehicle>();
        path = world.CreateObject("Path");
        path->AddComponent<AIPath>();
    }
    // Nodes become children of the path in the order they are made, the order in which BuildPath
    // numbers and links them.
    Transform* Node(Vec3 p, bool brakeing = false) {
        GameObject* n = world.CreateObject("node", &path->transform());
        n->transform().SetPosition(p);
        n->AddComponent<AINode>()->nodeSetting.brakeing = brakeing;
        return &n->transform();
    }
    void Start(Transform* first) {
        ai->nextNode = first;
        ai->gameObject().SetActive(true);
        // Switched off before a frame runs, so the speed a test writes is not replaced by the
        // vehicle's own update.
        vc->SetEnabled(false);
    }
};

TEST_F(WaypointDriver, SteeringTargetIsClampedTo65DegreesAndSmoothed) {
    Transform* ahead = Node({0, 0, 50});
    Transform* right = Node({50, 0, 0});
    path->GetComponent<AIPath>()->BuildPath();
    ahead->gameObject().GetComponent<AINode>()->nextNode = right;
    right->gameObject().GetComponent<AINode>()->nextNode = right;
    Start(ahead);
    // Keeps the driver aimed at the node under test instead of moving on to the next one.
    ai->goNextNode = false;
    ai->AISteer = 0.5f;
    ai->AICarControl();
    EXPECT_FLOAT_EQ(ai->targetAngle, 0);
    // One call covers 0.259259 of the way to the target. Straight ahead the target is 0, so 0.5
    // falls to about 0.370.
    EXPECT_NEAR(ai->AISteer, 0.5f * (1 - 0.259259f), 1e-4f);
    ai->nextNode = right;
    ai->AISteer = 0;
    ai->AICarControl();
    EXPECT_FLOAT_EQ(ai->targetAngle, 65);
    // The node lies at 90 degrees and is clamped to 65. Steering is the angle over 60, so the
    // target is 1.083 and the first step reaches about 0.281.
    EXPECT_NEAR(ai->AISteer, 65.0f / 60.0f * 0.259259f, 1e-4f);
}

TEST_F(WaypointDriver, BrakesOnAMarkedNodeOnlyAbove70WhileSteering) {
    Transform* node = Node({0, 0, 50}, true);
    // Linked to itself, so that the driver always has a next node.
    node->gameObject().GetComponent<AINode>()->nextNode = node;
    Start(node);
    Frames(1);  // the driver finds its model when it starts
    struct Case {
        float speed, steer, accel;
    };
    // Braking needs both conditions: 71 with steering brakes, 70 is not above the limit, and 90
    // without steering keeps accelerating.
    for (const Case& c : {Case{71, 0.4f, -0.4f}, Case{70, 0.4f, 0.2f}, Case{90, 0, 0.2f}}) {
        ai->currentNode = node;
        vc->speed = c.speed;
        ai->AISteer = c.steer;
        ai->AICarControl();
        EXPECT_FLOAT_EQ(ai->AIAccel, c.accel) << c.speed << " " << c.steer;
    }
}

// Although b and c are both close from the start, a frame follows a single link: a to b, b to c, c
// to d. The target then stays on d, 60 m away.
TEST_F(WaypointDriver, FirstUpdateAimsPastTheConfiguredNodeAndCloseNodesAdvanceOnePerFrame) {
    Transform* a = Node({0, 0, 2});
    Transform* b = Node({0, 0, 3});
    Transform* c = Node({0, 0, 4});
    Transform* d = Node({0, 0, 60});
    path->GetComponent<AIPath>()->BuildPath();
    d->gameObject().GetComponent<AINode>()->nextNode = a;  // closing the loop by hand
    EXPECT_EQ(a->gameObject().name, "0");
    EXPECT_EQ(d->gameObject().name, "3");
    EXPECT_EQ(a->gameObject().GetComponent<AINode>()->nextNode.Get(), b);
    EXPECT_EQ(b->gameObject().GetComponent<AINode>()->previousNode.Get(), a);
    Start(a);
    Frames(1);  // start: currentNode = a; update: goNextNode -> b
    EXPECT_EQ(ai->currentNode.Get(), a);
    EXPECT_EQ(ai->nextNode.Get(), b);
    Frames(1);  // b is within reach: current b, next c
    EXPECT_EQ(ai->currentNode.Get(), b);
    EXPECT_EQ(ai->nextNode.Get(), c);
    Frames(1);
    EXPECT_EQ(ai->nextNode.Get(), d);
    Frames(1);
    EXPECT_EQ(ai->nextNode.Get(), d);  // far away: stays
}

}  // namespace
}  // namespace seabed::test
