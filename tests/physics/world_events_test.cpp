// Trigger entries and contact events collected during a step.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.hpp"
#include "platform/log.hpp"

namespace seabed {
namespace {

using namespace physics_test;

// A car at z = 0 and a trigger box from z = 9.5 to 10.5 share a world without gravity, so the car
// moves only as a test tells it to. The event lists are read after each Step, as they describe
// that step alone.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetQuiet(true);
        world_.SetGravity(glm::vec3(0.0f));
        BodyDesc d;
        d.position = glm::vec3(0.0f, 1.0f, 10.0f);
        d.shapes.push_back(ShapeDesc::Box(glm::vec3(3.0f, 1.0f, 0.5f)));
        d.shapes.back().isTrigger = true;
        d.shapes.back().tag = "CheckPoint";
        checkpoint_ = world_.AddBody(d);

        BodyDesc car;
        car.mass = 100.0f;
        car.position = glm::vec3(0.0f, 1.0f, 0.0f);
        car.shapes.push_back(ShapeDesc::Box(glm::vec3(0.5f)));
        car.shapes.back().tag = "Player";
        // The sphere spans y = 1.3 to 1.9 in the world, inside the trigger's height of 0 to 2.
        // Both shapes thus pass through the trigger, which lets a test tell one entry per body
        // from one per shape.
        car.shapes.push_back(ShapeDesc::Sphere(0.3f));
        car.shapes.back().localPosition = glm::vec3(0.0f, 0.6f, 0.0f);
        car_ = world_.AddBody(car);
    }
    void TearDown() override { log::SetQuiet(false); }

    // Counts the entries of the latest step, not a running total.
    int EntriesInto(BodyId trigger) const {
        return static_cast<int>(
            std::count_if(world_.TriggerEnters().begin(), world_.TriggerEnters().end(),
                          [&](const TriggerEvent& e) { return e.trigger == trigger; }));
    }

    PhysicsWorld world_;
    BodyId checkpoint_;
    BodyId car_;
};

TEST_F(EventsTest, TriggerEntryIsReportedOncePerEntryAndNothingIsPushed) {
    world_.SetLinearVelocity(car_, glm::vec3(0.0f, 0.0f, 5.0f));
    int entries = 0;
    // The car's front reaches the trigger after 9 m, at 1.8 s, and its back leaves it at 2.2 s.
    // The run ends at z = 15, well clear.
    for (int i = 0; i < 150; ++i) {  // 3 s at 5 m/s: through the trigger and out again
        world_.Step(kDt);
        for (const TriggerEvent& e : world_.TriggerEnters()) {
            ++entries;
            EXPECT_EQ(e.trigger, checkpoint_);
            EXPECT_EQ(e.triggerTag, "CheckPoint");
            EXPECT_EQ(e.other, car_);
        }
    }
    EXPECT_EQ(entries, 1) << "two shapes of one body enter as one";
    EXPECT_NEAR(world_.GetLinearVelocity(car_).z, 5.0f, 1e-4f) << "a trigger never pushes";
    EXPECT_TRUE(world_.Contacts().empty());

    // Coming back through reports again.
    world_.SetLinearVelocity(car_, glm::vec3(0.0f, 0.0f, -5.0f));
    // Takes the car from z = 15 back to about 0, so it is outside again before SetPose puts it in
    // the trigger. Entries made on the way are not looked at here.
    Simulate(world_, 3.0f);
    world_.SetLinearVelocity(car_, glm::vec3(0.0f));
    world_.SetPose(car_, glm::vec3(0.0f, 1.0f, 10.0f), glm::quat(1, 0, 0, 0));
    world_.Step(kDt);
    EXPECT_EQ(EntriesInto(checkpoint_), 1);
    world_.Step(kDt);
    EXPECT_EQ(EntriesInto(checkpoint_), 0) << "resting inside is not a new entry";
}

TEST_F(EventsTest, DisablingInsideAndEnablingAgainIsANewEntry) {
    world_.SetPose(car_, glm::vec3(0.0f, 1.0f, 10.0f), glm::quat(1, 0, 0, 0));
    world_.Step(kDt);
    ASSERT_EQ(EntriesInto(checkpoint_), 1);
    world_.SetEnabled(car_, false);
    world_.Step(kDt);
    // The car has not moved since the first entry, so a second one can come only from its being
    // enabled again.
    world_.SetEnabled(car_, true);
    world_.Step(kDt);
    EXPECT_EQ(EntriesInto(checkpoint_), 1);
}

TEST_F(EventsTest, TriggerOnAMovingBodyEntersStaticSolids) {
    BodyDesc wall;
    wall.position = glm::vec3(0.0f, 1.0f, -10.0f);
    wall.shapes.push_back(ShapeDesc::Box(glm::vec3(3.0f, 1.0f, 0.5f)));
    wall.shapes.back().tag = "Hurdle";
    const BodyId wallId = world_.AddBody(wall);
    // Here the trigger is the moving body and the solid one stands still, the reverse of the
    // checkpoint.
    BodyDesc sensor;
    sensor.mass = 1.0f;
    sensor.position = glm::vec3(0.0f, 1.0f, -5.0f);
    sensor.shapes.push_back(ShapeDesc::Sphere(1.0f));
    sensor.shapes.back().isTrigger = true;
    sensor.shapes.back().tag = "Magnet";
    const BodyId sensorId = world_.AddBody(sensor);
    world_.SetLinearVelocity(sensorId, glm::vec3(0.0f, 0.0f, -5.0f));
    int entries = 0;
    // The sphere of radius 1 touches the wall's near face at z = -9.5 once its centre is at -8.5,
    // after 0.7 s or 35 steps. At step 60 the centre is at -11 and the two still overlap, so the
    // many steps inside must add no further entry.
    for (int i = 0; i < 60; ++i) {
        world_.Step(kDt);
        for (const TriggerEvent& e : world_.TriggerEnters()) {
            ++entries;
            EXPECT_EQ(e.trigger, sensorId);
            EXPECT_EQ(e.triggerTag, "Magnet");
            EXPECT_EQ(e.other, wallId);
            EXPECT_EQ(e.otherTag, "Hurdle");
        }
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(EventsTest, ContactBeginsOnceThenStays) {
    // The fixture turned gravity off, and this test needs the car to fall.
    world_.SetGravity(glm::vec3(0.0f, -9.81f, 0.0f));
    const BodyId ground = AddGround(world_, {FlatMesh(-10, 10, -10, 10, 0.0f, 2, "Road")});
    world_.SetPose(car_, glm::vec3(0.0f, 2.0f, 0.0f), glm::quat(1, 0, 0, 0));
    std::vector<ContactPhase> phases;
    glm::vec3 impact(0.0f);
    // The fall takes about 0.55 s, or 28 steps, which leaves some 70 steps of contact.
    for (int i = 0; i < 100; ++i) {
        world_.Step(kDt);
        for (const ContactEvent& e : world_.Contacts()) {
            // Either body may come first in the pair, so both orders are accepted.
            ASSERT_TRUE((e.bodyA == car_ && e.bodyB == ground) ||
                        (e.bodyA == ground && e.bodyB == car_));
            ASSERT_GT(e.pointCount, 0);
            // Only the first event has the speed of the impact. Later ones find the car already
            // stopped.
            if (e.phase == ContactPhase::Begin) impact = e.relativeVelocity;
            phases.push_back(e.phase);
            const glm::vec3 n = e.points[0].normal;
            // Normal on B towards A.
            EXPECT_NEAR(std::fabs(n.y), 1.0f, 1e-3f);
            // The car is above the ground, so the normal points up exactly when the car is A.
            EXPECT_EQ(n.y > 0, e.bodyA == car_);
            EXPECT_NEAR(e.points[0].position.y, 0.0f, 0.05f);
        }
    }
    // Has to stop the test on failure, because front() on an empty vector is undefined.
    ASSERT_GT(phases.size(), 10u);
    EXPECT_EQ(phases.front(), ContactPhase::Begin);
    // A car that bounced clear of the road would begin a second contact and fail here.
    EXPECT_EQ(std::count(phases.begin(), phases.end(), ContactPhase::Begin), 1);
    // Fell 1.5 m before touching: about 5.4 m/s relative speed at impact.
    EXPECT_NEAR(glm::length(impact), 5.4f, 0.6f);
}

}  // namespace
}  // namespace seabed
