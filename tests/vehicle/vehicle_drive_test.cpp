#include <gtest/gtest.h>

#include "platform/physics.hpp"
#include "vehicle/vehicle_handling.hpp"
#include "vehicle_fixture.hpp"

namespace seabed::test {
namespace {

struct VehicleDrive : ::testing::Test, PhysicsWorldFixture {};

TEST_F(VehicleDrive, SettlesOnItsWheelsAndReachesSpeed100WithFullPedal) {
    Ground();
    CarParts car = BuildCar(world, {0, kCarRestY, 0});
    Steps(50);
    EXPECT_LT(car.vc->speed, 1.0f);
    for (auto& w : car.vc->wheels) EXPECT_TRUE(w.collider->isGrounded());
    car.vc->accelFwd = 1;
    int steps = 0;
    while (car.vc->speed < 100 && steps < 500) {
        Steps(1);
        ++steps;
    }
    EXPECT_LT(steps, 500) << "speed " << car.vc->speed;
    EXPECT_GE(car.vc->currentGear, 2);
    EXPECT_NEAR(car.root->transform().up().y, 1.0f, 0.05f);
}

TEST_F(VehicleDrive, WheelCollidersAreBuiltAsChildrenNamedAfterTheVisuals) {
    Ground();
    CarParts car = BuildCar(world, {0, kCarRestY, 0});
    ASSERT_TRUE(car.vc->ready());
    EXPECT_EQ(car.vc->wheels[0].collider->gameObject().name, "Wheel_frontRightWheelCollider");
    EXPECT_EQ(car.vc->wheels[3].collider->gameObject().name, "Wheel_backLeftWheelCollider");
    EXPECT_EQ(car.vc->wheels[0].maxSteer, 25);
    EXPECT_EQ(car.vc->wheels[2].maxSteer, 0);
    EXPECT_EQ(car.vc->controlMode, ControlMode::touch);
    EXPECT_FALSE(car.vc->NeutralGear);  // automatic gearbox
    EXPECT_FLOAT_EQ(car.vc->wheels[0].collider->suspensionSpring.spring, 60000);
    // Rear tyres hold more sideways than front ones: the car runs wide before it spins.
    EXPECT_GT(car.vc->wheels[2].collider->sidewaysFriction.stiffness,
              car.vc->wheels[0].collider->sidewaysFriction.stiffness);
}

// A kerb laid ahead of a car that is already driving, sized only after the physics built its
// shape (a ray cast came in between, as the game's own queries do), is felt by the wheels at its
// full size: an edited collider is built again before the next step.
TEST_F(VehicleDrive, WheelsFeelAKerbAddedAndSizedWhileTheCarDrives) {
    Ground();
    CarParts car = BuildCar(world, {0, kCarRestY, 0});
    Steps(20);
    car.vc->accelFwd = 0.3f;
    GameObject* kerb = world.CreateObject("Kerb");
    kerb->tag = "Kerb";
    auto* box = kerb->AddComponent<BoxCollider>();
    Physics::RaycastHit hit;
    Physics::Raycast(world, Vec3(0, 5, 0), Vec3(0, -1, 0), 10, 0xFFFFFFFFu, hit);
    box->size = Vec3(8, 0.2f, 6);
    kerb->transform().SetPosition(Vec3(0, 0.05f, 30));
    Steps(1);
    // Off the default unit box's reach, inside the kerb's own.
    ASSERT_TRUE(Physics::Raycast(world, Vec3(3.5f, 3, 32), Vec3(0, -1, 0), 10, 0xFFFFFFFFu, hit));
    EXPECT_EQ(hit.tag, "Kerb");
    EXPECT_NEAR(hit.point.y, 0.15f, 1e-3f);
    int onKerb = 0;
    for (int i = 0; i < 300 && car.root->transform().position().z < 40; ++i) {
        Steps(1);
        for (auto& w : car.vc->wheels) {
            WheelHit ground;
            if (w.collider->GetGroundHit(ground) && ground.tag == "Kerb") ++onKerb;
        }
    }
    EXPECT_GT(onKerb, 8) << "the wheels never stood on the kerb";
}

// Static colliders are checked every step by the local values of their transform chain: a
// move of a parent, of a grandparent, a new parent and the old parent's end are all followed.
TEST_F(VehicleDrive, AStaticColliderFollowsWhatMovesItThroughItsParents) {
    GameObject* root = world.CreateObject("Root");
    GameObject* group = world.CreateObject("Group", &root->transform());
    GameObject* block = world.CreateObject("Block", &group->transform());
    block->tag = "Block";
    block->AddComponent<BoxCollider>()->size = Vec3(1, 1, 1);
    const auto blockAt = [&](Vec3 at) {
        Physics::RaycastHit hit;
        return Physics::Raycast(world, at + Vec3(0, 5, 0), Vec3(0, -1, 0), 10, 0xFFFFFFFFu, hit) &&
               hit.tag == "Block";
    };
    Steps(1);
    ASSERT_TRUE(blockAt(Vec3(0)));
    group->transform().localPosition = Vec3(10, 0, 0);
    Steps(1);
    EXPECT_TRUE(blockAt(Vec3(10, 0, 0)));
    EXPECT_FALSE(blockAt(Vec3(0)));
    root->transform().SetLocalEulerAngles(Vec3(0, 90, 0));  // +X turns to -Z
    Steps(1);
    EXPECT_TRUE(blockAt(Vec3(0, 0, -10)));
    GameObject* other = world.CreateObject("Other");
    other->transform().localPosition = Vec3(0, 0, 20);
    block->transform().SetParent(&other->transform(), false);
    world.Destroy(root);
    Steps(2);
    EXPECT_TRUE(blockAt(Vec3(0, 0, 20)));
    EXPECT_FALSE(blockAt(Vec3(0, 0, -10)));
}

TEST(Handling, TheLockNarrowsWithSpeedAndTheRampIsSteady) {
    const float wheelbase = 2.6f;
    float previous = 1e9f;
    for (const float speed : {0.0f, 5.0f, 10.0f, 20.0f, 30.0f, 50.0f}) {
        const float lock = handling::SteerLock(26, speed, wheelbase);
        EXPECT_LE(lock, 26) << speed;
        EXPECT_LE(lock, previous) << speed;
        previous = lock;
    }
    EXPECT_FLOAT_EQ(handling::SteerLock(26, 3, wheelbase), 26);  // parking: the whole lock
    EXPECT_LT(handling::SteerLock(26, 25, wheelbase), 15);

    float steer = 0;
    int steps = 0;
    for (; steer < 1 && steps < 100; ++steps) steer = handling::RampSteer(steer, 1, 0.02f);
    EXPECT_GE(steps, 12);  // about a third of a second to full lock, never a jump
    EXPECT_LE(steps, 20);
    EXPECT_LT(handling::RampSteer(0, 1, 1.0f / 60), 0.1f);  // a one-frame tap is a nudge
    // Letting go returns faster than turning in, and crossing over starts from the centre.
    const float returned = 1 - handling::RampSteer(1, 0, 0.1f);
    const float turnedIn = handling::RampSteer(0, 1, 0.1f);
    EXPECT_GT(returned, turnedIn);
    EXPECT_GT(handling::RampSteer(0.5f, -1, 0.02f), -0.5f);
}

TEST_F(VehicleDrive, MissingRequiredPartIsReportedAndTheVehicleStaysIdle) {
    Ground();
    for (const char* part : {"frontLeft", "rigidbody", "IdleEngine"}) {
        LogCapture log;
        CarParts car = BuildCar(
            world, {0, kCarRestY, 0}, [](VehicleControl&) {}, part);
        EXPECT_FALSE(car.vc->ready()) << part;
        EXPECT_FALSE(car.vc->enabled()) << part;
        EXPECT_TRUE(log.Has("TestCar")) << part;
        EXPECT_TRUE(log.Has(part == std::string("rigidbody") ? "Rigidbody" : part)) << part;
        car.vc->accelFwd = 1;
        Steps(5);  // never crashes in the physics step
        world.Destroy(car.root);
        Steps(1);
    }
}

}  // namespace
}  // namespace seabed::test
