// Rigid bodies: falling and resting on mesh ground, forces, enabling, removal, kinematics.
#include <gtest/gtest.h>

#include "physics_fixture.hpp"
#include "platform/log.hpp"

namespace seabed {
namespace {

using namespace physics_test;

// Every test starts with a fresh world over a flat ground mesh at y = 0, 40 m by 40 m. The sink
// adds one to errors_ for each Error line, so a test can check that a call was refused and how
// often.
class BodiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetQuiet(true);
        // The sink captures this, so TearDown has to replace it before the fixture goes away, or a
        // later log line would write to a dead errors_.
        log::SetSink(
            [this](log::Level level, std::string_view) { errors_ += level == log::Level::Error; });
        ground_ = AddGround(world_, {FlatMesh(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, 8, "Road")});
    }
    void TearDown() override {
        log::SetSink({});
        log::SetQuiet(false);
    }

    // Makes a 1 m cube, since 0.5 is the half extent. Resting on the ground its centre is at y =
    // 0.5, the height most checks here look for.
    BodyId AddBox(glm::vec3 position, float mass = 10.0f) {
        BodyDesc d;
        d.mass = mass;
        d.position = position;
        d.shapes.push_back(ShapeDesc::Box(glm::vec3(0.5f)));
        return world_.AddBody(d);
    }

    PhysicsWorld world_;
    BodyId ground_;
    int errors_ = 0;
};

TEST_F(BodiesTest, BoxFallsAndRestsOnTriangleMeshGround) {
    const BodyId box = AddBox(glm::vec3(1.0f, 5.0f, 1.0f));
    world_.Step(kDt);
    EXPECT_LT(world_.GetLinearVelocity(box).y, 0.0f);
    Simulate(world_, 3.0f);
    // The 4.5 m drop takes about 0.96 s at 9.81 m/s², so 3 s leaves time to come to rest.
    EXPECT_NEAR(world_.GetPosition(box).y, 0.5f, 0.03f);
    EXPECT_NEAR(world_.GetPosition(box).x, 1.0f, 0.01f);
    EXPECT_LT(glm::length(world_.GetLinearVelocity(box)), 0.05f);
    EXPECT_EQ(world_.GetPosition(ground_), glm::vec3(0.0f));
}

// A body far from a mesh is passed over by the narrow phase until it comes near; thrown at a
// wall at speed (0.4 m a step) it must still be stopped by it. The wall is a flat mesh stood up
// by its body's rotation, and sits off the origin, so the mesh's own space is not the world's.
TEST_F(BodiesTest, BoxThrownAtATurnedMeshWallIsStoppedByIt) {
    constexpr float kWallX = 8.0f;
    BodyDesc wall;
    wall.position = glm::vec3(kWallX, 0.0f, 3.0f);
    // The quarter turn about z takes the mesh's local x to world y and its up side to -x. Local x
    // from 0 to 6 becomes a wall 6 m high at x = 8 that faces the box.
    wall.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f));
    wall.shapes = {FlatMesh(0.0f, 6.0f, -6.0f, 6.0f, 0.0f, 6, "Wall")};
    world_.AddBody(wall);
    const BodyId box = AddBox(glm::vec3(-2.0f, 0.5f, 3.0f));
    // Lets the box settle on the road before it is thrown.
    Simulate(world_, 0.5f);
    world_.SetLinearVelocity(box, glm::vec3(20.0f, 0.0f, 0.0f));
    bool touched = false;
    // From x = -2 the box has 9.5 m to go until its front face meets the wall. At 20 m/s that is
    // about 24 steps, so 100 leave room for friction and for the rebound.
    for (int i = 0; i < 100; ++i) {
        world_.Step(kDt);
        // Ground contacts are passed over. With three bodies in the world, what remains is the box
        // against the wall.
        for (const ContactEvent& e : world_.Contacts())
            touched |= e.bodyA != ground_ && e.bodyB != ground_;
    }
    EXPECT_TRUE(touched);
    // Touching the wall puts the box's centre at 7.5. The upper bound of 7.55 allows 5 cm of
    // sinking in, and the lower bound of 6.5 shows that the box did reach the wall and stayed near
    // it.
    EXPECT_LT(world_.GetPosition(box).x, kWallX - 0.45f);
    EXPECT_GT(world_.GetPosition(box).x, kWallX - 1.5f);
}

TEST_F(BodiesTest, ForceModesChangeVelocityByTheirOwnRules) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for a push of 10 on a 2 kg body
    };
    // With a step of 0.02 s the four rows come to 0.1, 0.2, 5 and 10 m/s. Force and Acceleration
    // scale with the step, while Force and Impulse divide by the mass.
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * kDt},
        {ForceMode::Acceleration, 10.0f * kDt},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    world_.SetGravity(glm::vec3(0.0f));
    for (const Case& c : cases) {
        const BodyId b = AddBox(glm::vec3(0.0f, 10.0f, 0.0f), 2.0f);
        world_.AddForce(b, glm::vec3(10.0f, 0.0f, 0.0f), c.mode);
        world_.Step(kDt);
        EXPECT_NEAR(world_.GetLinearVelocity(b).x, c.expected, 1e-4f)
            << "mode " << static_cast<int>(c.mode);
        // The next case puts its body at the same spot, where a leftover one would overlap it and
        // disturb the velocity.
        world_.RemoveBody(b);
    }
}

TEST_F(BodiesTest, ForceOffCentreSpinsAndPointVelocityFollows) {
    world_.SetGravity(glm::vec3(0.0f));
    const BodyId b = AddBox(glm::vec3(0.0f, 10.0f, 0.0f));
    // The arm (0.5, 0, 0) crossed with the impulse (0, 0, 5) gives a turning impulse of (0, -2.5,
    // 0), hence the negative w.y below. The linear part is 5 / 10 kg = 0.5 m/s. No step is taken,
    // as an impulse shows in the velocities at once.
    world_.AddForceAtPosition(b, glm::vec3(0, 0, 5), glm::vec3(0.5f, 10.0f, 0.0f),
                              ForceMode::Impulse);
    const glm::vec3 w = world_.GetAngularVelocity(b);
    EXPECT_LT(w.y, 0.0f);  // a push forward on the right side turns it left
    const glm::vec3 atRight = world_.GetPointVelocity(b, glm::vec3(0.5f, 10.0f, 0.0f));
    const glm::vec3 atLeft = world_.GetPointVelocity(b, glm::vec3(-0.5f, 10.0f, 0.0f));
    EXPECT_GT(atRight.z, atLeft.z);
    EXPECT_NEAR(world_.GetLinearVelocity(b).z, 0.5f, 1e-4f);
}

TEST_F(BodiesTest, DisabledBodyLeavesTheWorldAndComesBack) {
    const BodyId box = AddBox(glm::vec3(0.0f, 5.0f, 0.0f));
    world_.SetEnabled(box, false);
    Simulate(world_, 0.5f);
    EXPECT_EQ(world_.GetPosition(box), glm::vec3(0.0f, 5.0f, 0.0f));
    RaycastHit hit;
    // The ray goes straight through the place where the disabled box hangs, so reaching the ground
    // shows that it was skipped.
    EXPECT_TRUE(world_.Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 20.0f, kAllLayers, hit));
    EXPECT_EQ(hit.body, ground_) << "a disabled body is not hit by rays";
    world_.SetEnabled(box, true);
    Simulate(world_, 2.0f);
    EXPECT_NEAR(world_.GetPosition(box).y, 0.5f, 0.03f);
}

TEST_F(BodiesTest, RemovedIdsAreStaleAndCallsOnThemOnlyLog) {
    const BodyId box = AddBox(glm::vec3(0.0f, 5.0f, 0.0f));
    world_.RemoveBody(box);
    EXPECT_FALSE(world_.IsValid(box));
    const BodyId next = AddBox(glm::vec3(0.0f, 5.0f, 0.0f));
    // The new body reuses the freed slot. The index alone therefore can't tell the two ids apart,
    // yet the old one must stay invalid.
    EXPECT_EQ(next.index, box.index);
    EXPECT_FALSE(world_.IsValid(box));
    errors_ = 0;
    world_.SetLinearVelocity(box, glm::vec3(100.0f));
    // Old and new id share a slot, so a write through the stale id would show up here as 100 on
    // the wrong body.
    EXPECT_EQ(world_.GetLinearVelocity(next), glm::vec3(0.0f));
    EXPECT_EQ(errors_, 1);
    world_.RemoveBody(box);  // removing twice is harmless
    EXPECT_TRUE(world_.IsValid(next));
}

TEST_F(BodiesTest, BadDescriptionsGetSafeDefaults) {
    BodyDesc d;
    d.mass = 5.0f;
    d.position = glm::vec3(0, 3, 0);
    // Three faults in one description: a negative half extent, a mesh index of 7 with a single
    // vertex, and a layer of 40, for which a 32-bit layer mask has no bit. The body must still be
    // created and come to rest at its y half extent of 0.5.
    d.shapes.push_back(ShapeDesc::Box(glm::vec3(-1.0f, 0.5f, 0.5f)));
    ShapeDesc mesh = ShapeDesc::Mesh({glm::vec3(0)}, {0, 0, 7});
    d.shapes.push_back(mesh);  // a mesh on a moving body is refused, too
    d.shapes.back().layer = 40;
    errors_ = 0;
    const BodyId b = world_.AddBody(d);
    EXPECT_GE(errors_, 2);
    Simulate(world_, 2.0f);
    EXPECT_NEAR(world_.GetPosition(b).y, 0.5f, 0.05f);

    // Index 2 points past the two vertices.
    ShapeDesc badMesh = ShapeDesc::Mesh({glm::vec3(0), glm::vec3(1, 0, 0)}, {0, 1, 2});
    errors_ = 0;
    AddGround(world_, {badMesh});
    EXPECT_EQ(errors_, 1);
    world_.Step(0.0f);
    world_.Step(std::nanf(""));
    // The count runs on from the bad mesh: one error there, then one each for the zero and the NaN
    // step.
    EXPECT_EQ(errors_, 3);
}

TEST_F(BodiesTest, CentreOfMassMovesWithoutMovingTheBody) {
    const BodyId box = AddBox(glm::vec3(2.0f, 0.5f, 0.0f));
    Simulate(world_, 0.5f);
    const glm::vec3 before = world_.GetPosition(box);
    // The offset is in the body's own space. GetPosition reports the body's origin, not its centre
    // of mass, so only the centre goes down by 0.4.
    world_.SetCenterOfMass(box, glm::vec3(0.0f, -0.4f, 0.0f));
    EXPECT_NEAR(glm::length(world_.GetPosition(box) - before), 0.0f, 1e-5f);
    EXPECT_NEAR(world_.GetWorldCenterOfMass(box).y, before.y - 0.4f, 1e-4f);
    Simulate(world_, 1.0f);
    EXPECT_NEAR(world_.GetPosition(box).y, 0.5f, 0.03f);
}

TEST_F(BodiesTest, KinematicBodyMovesToTargetsAndPushesDynamicBodies) {
    BodyDesc d;
    d.kinematic = true;
    d.position = glm::vec3(-5.0f, 0.5f, 0.0f);
    d.shapes.push_back(ShapeDesc::Box(glm::vec3(0.5f)));
    const BodyId pusher = world_.AddBody(d);
    const BodyId box = AddBox(glm::vec3(0.0f, 0.5f, 0.0f));
    Simulate(world_, 0.5f);
    // Targets lie 0.04 m apart, which is 2 m/s at 0.02 s a step, and 150 of them lead from x = -5
    // to x = 1. The pusher's front face meets the box when its centre is at x = -1, around step
    // 100.
    for (int i = 1; i <= 150; ++i) {
        world_.MoveKinematic(pusher, glm::vec3(-5.0f + 0.04f * i, 0.5f, 0.0f),
                             glm::quat(1, 0, 0, 0));
        world_.Step(kDt);
    }
    EXPECT_NEAR(world_.GetPosition(pusher).x, 1.0f, 1e-4f);
    EXPECT_NEAR(world_.GetLinearVelocity(pusher).x, 2.0f, 1e-3f);
    EXPECT_GT(world_.GetPosition(box).x, 1.5f);
    world_.SetKinematic(box, true);
    EXPECT_TRUE(world_.IsKinematic(box));
    const glm::vec3 held = world_.GetPosition(box);
    Simulate(world_, 0.5f);
    // The comparison is exact: speed left over from the push must not carry the box on once it is
    // kinematic.
    EXPECT_EQ(world_.GetPosition(box), held);
}

TEST_F(BodiesTest, RestingBodySleepsAndWakesOnDemand) {
    const BodyId box = AddBox(glm::vec3(0.0f, 0.55f, 0.0f));
    Simulate(world_, 4.0f);
    EXPECT_TRUE(world_.IsSleeping(box));
    world_.WakeUp(box);
    EXPECT_FALSE(world_.IsSleeping(box));
    // 2000 on 10 kg is 200 m/s, or about 4 m in a single step.
    world_.AddForce(box, glm::vec3(0, 2000, 0), ForceMode::Impulse);
    world_.Step(kDt);
    EXPECT_GT(world_.GetPosition(box).y, 0.6f);
    // Sleep also has to take hold of a body in full flight, not just one at rest.
    world_.Sleep(box);
    EXPECT_TRUE(world_.IsSleeping(box));
}

}  // namespace
}  // namespace seabed
