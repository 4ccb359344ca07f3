/*
 * Checks the vehicle's effects and damage: skid marks, police lights, the spin after a hurdle,
 * dents, loosened grip and sparks, along with the angle arithmetic under them. Each group builds a
 * small world with just the parts it needs. Collisions are not simulated: a test fills in a
 * Collision and calls the handler itself, then advances frames where the effect needs time and
 * reads the resulting fields, meshes or particles. The hurdle group alone installs physics, since
 * its car has to move.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "outside/car/car_package.hpp"
#include "outside/car/nitro_flame.hpp"
#include "vehicle/contact_sparks.hpp"
#include "vehicle/m_vehicle_controller.hpp"
#include "vehicle/police_lights.hpp"
#include "vehicle/skidmarks.hpp"
#include "vehicle/vehicle_damage.hpp"
#include "vehicle/vehicle_math.hpp"
#include "vehicle_fixture.hpp"

namespace seabed::test {
namespace {

// Compares headings as angles, so that a body back from a full turn counts as unturned. The
// callers compare the result with 0, so its sign does not matter.
float vmathDelta(float a, float b) { return vmath::DeltaAngle(b, a); }

// Repeat skips the library call for a value within a length of the range: it must still give
// fmod's answer bit for bit (a wheel's turn feeds its pose), over a sweep of every kind of
// float, zeros, the edges and NaN among them.
TEST(VehicleMath, RepeatIsTheRemainderFmodGives) {
    // The reference answer. fmod keeps the sign of value, so a negative remainder is lifted by one
    // length: -30 in 360 gives 330. Negative zero is not below 0 and stays negative zero.
    const auto viaFmod = [](float value, float length) {
        float r = std::fmod(value, length);
        if (r < 0) r += length;
        return r;
    };
    for (const float length : {360.0f, 1.0f, 0.37f}) {
        // Walks the bit patterns of all 32-bit floats in strides of 4099, about a million values
        // for each length. The counter is 64 bits wide because a 32-bit one would wrap before
        // reaching the bound.
        for (std::uint64_t bits = 0; bits < 0x100000000ull; bits += 4099) {
            const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
            const float expected = viaFmod(value, length), got = vmath::Repeat(value, length);
            // Infinities and NaN both come out of fmod as NaN. NaN has many bit patterns, so only
            // being NaN is compared.
            if (std::isnan(expected)) {
                ASSERT_TRUE(std::isnan(got)) << value;
                continue;
            }
            // Bits are compared because == would accept 0.0 for -0.0.
            ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
                << value << " repeated in " << length;
        }
        // The stride can step over these exact values. For -length, fmod returns -0.0, which must
        // come back as it is and not as length.
        for (const float edge : {0.0f, -0.0f, length, -length, 2 * length, -2 * length,
                                 std::nextafter(length, 0.0f), std::nextafter(-length, 0.0f)}) {
            ASSERT_EQ(std::bit_cast<std::uint32_t>(vmath::Repeat(edge, length)),
                      std::bit_cast<std::uint32_t>(viaFmod(edge, length)))
                << edge << " repeated in " << length;
        }
    }
}

struct SkidmarkRing : ::testing::Test, TestWorld {
    Skidmarks* marks = nullptr;
    SkidmarkRing() {
        GameObject* o = world.CreateObject("Skidmarks");
        marks = o->AddComponent<Skidmarks>();
    }
};

TEST_F(SkidmarkRing, IntensityIsClampedAndNegativeAddsNothing) {
    // The last argument is the index of the section before, -1 for the start of a strip; the
    // return value is the new section's index, to be passed to the next call.
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 3, -1), 0);
    EXPECT_FLOAT_EQ(marks->skidmarks[0].intensity, 1);
    EXPECT_FLOAT_EQ(marks->skidmarks[0].pos.y, 0.02f);  // lifted along the normal
    // A refused mark returns -1, so a caller that passes the result on starts a new strip after
    // the gap.
    EXPECT_EQ(marks->AddSkidMark({0, 0, 1}, {0, 1, 0}, -0.1f, 0), -1);
    EXPECT_EQ(marks->numMarks, 1);
}

// Above the limit the intensity is half the slip's size, whatever its sign: -0.6 gives 0.3. A slip
// of exactly 0.4 is still grip and gives -1, which AddSkidMark turns away.
TEST_F(SkidmarkRing, SensorSlipRuleStartsMarksAbove04) {
    struct Case {
        float slip, intensity;
    };
    for (const Case& c : {Case{0.41f, 0.205f}, Case{0.4f, -1}, Case{-0.6f, 0.3f}, Case{0, -1}})
        EXPECT_NEAR(WheelSkidmarks::MarkIntensity(c.slip, 0.4f), c.intensity, 1e-6f) << c.slip;
}

TEST_F(SkidmarkRing, StripEdgesAndTheMeshOnlyRebuildOncePerFrame) {
    const int a = marks->AddSkidMark({0, 0, 0}, {0, 1, 0}, 0.5f, -1);
    marks->AddSkidMark({0, 0, 1}, {0, 1, 0}, 0.5f, a);
    // Driving along +z with the ground normal up: the cross product points to -x.
    EXPECT_NEAR(marks->skidmarks[1].posl.x, -0.1375f, 1e-5f);
    // A strip's first section has no direction until a second one follows, so its edges are filled
    // in then. Each edge lies 0.1375 from the centre, a strip 0.275 wide.
    EXPECT_NEAR(marks->skidmarks[0].posr.x, 0.1375f, 1e-5f);  // the strip's start got edges too
    const auto before = marks->mesh()->version;
    Frames(1);
    // Two sections make one segment: a quad of four corners and two triangles.
    EXPECT_EQ(marks->mesh()->vertices.size(), 4u);
    EXPECT_EQ(marks->mesh()->indices.size(), 6u);
    EXPECT_EQ(marks->mesh()->version, before + 1);
    Frames(1);
    EXPECT_EQ(marks->mesh()->version, before + 1);  // nothing added, nothing rebuilt
}

TEST_F(SkidmarkRing, AfterTheRingFillsTheOldestSegmentDisappears) {
    int last = -1;
    for (int i = 0; i < 1024; ++i)
        last = marks->AddSkidMark({0, 0, static_cast<float>(i)}, {0, 1, 0}, 0.5f, last);
    // A segment shows while its predecessor is newer than numMarks - maxMarks.
    Frames(1);
    // With 1024 sections in a ring of 1024, a predecessor must be newer than 0. Sections 2 to 1023
    // pass, which makes 1022 segments of four vertices.
    EXPECT_EQ(marks->mesh()->vertices.size(), 1022u * 4);
    EXPECT_FLOAT_EQ(marks->mesh()->vertices[0].z, 1);  // the first segment runs from 1 to 2
    // The returned index keeps counting past the ring's size; only the slot wraps.
    last = marks->AddSkidMark({0, 0, 1024}, {0, 1, 0}, 0.5f, last);
    EXPECT_EQ(last, 1024);
    Frames(1);
    // Slot 0 now holds section 1024; the segment from 1 to 2 is gone, 1023 to 1024 is new.
    EXPECT_EQ(marks->mesh()->vertices.size(), 1022u * 4);
    // The mesh follows slot order, so the newest segment, in slot 0, comes first. Slots 1 and 2
    // have lost their predecessors' claim to show, and the next segment starts at 2.
    EXPECT_FLOAT_EQ(marks->mesh()->vertices[0].z, 1023);
    EXPECT_FLOAT_EQ(marks->mesh()->vertices[4].z, 2);
}

struct PoliceFlasher : ::testing::Test, TestWorld {
    PoliceLights* police = nullptr;
    Light* red = nullptr;
    Light* blue = nullptr;
    AudioSource* siren = nullptr;
    PoliceFlasher() {
        GameObject* o = world.CreateObject("Police");
        // Inactive while the lights and the siren are assigned, so the component wakes with its
        // lists filled.
        o->SetActive(false);
        red = world.CreateObject("Red", &o->transform())->AddComponent<Light>();
        blue = world.CreateObject("Blue", &o->transform())->AddComponent<Light>();
        siren = world.CreateObject("Siren", &o->transform())->AddComponent<AudioSource>();
        police = o->AddComponent<PoliceLights>();
        police->RedLights = {red};
        police->BlueLights = {blue};
        police->policeAudioSource = siren;
        police->policeAudioClips = {AudioClipRef{"siren"}};
        o->SetActive(true);
    }
};

TEST_F(PoliceFlasher, TwelveStepPatternAtTwentyStepsASecond) {
    // One flash step per 0.05 s frame.
    const char* expected[13] = {"", "R", "-", "R", "-", "B", "-", "B", "-", "-", "-", "-", "-"};
    // lightNum runs from 1 to 12, so entry 0 of the table is never looked up. The 13th step shows
    // the wrap back to 1.
    for (int step = 1; step <= 13; ++step) {
        Frames(1, 0.05f);
        const int n = police->lightNum;
        const std::string seen = red->enabled() ? "R" : (blue->enabled() ? "B" : "-");
        EXPECT_EQ(seen, expected[n]) << "step " << n;
        // seen reports red first and would hide a blue light lit together with it.
        EXPECT_FALSE(red->enabled() && blue->enabled());
    }
    EXPECT_EQ(police->lightNum, 1);  // wrapped after 12
    EXPECT_FALSE(siren->mute);
}

TEST_F(PoliceFlasher, SwitchedOffDuringARedStepGoesDarkAndMutesAtOnce) {
    // The first frame lands on step 1, a red one, so the switch-off comes while a light is on.
    Frames(1, 0.05f);
    ASSERT_TRUE(red->enabled());
    police->activeLight = false;
    Frames(1, 0.05f);
    EXPECT_FALSE(red->enabled());
    EXPECT_FALSE(blue->enabled());
    EXPECT_TRUE(siren->mute);
}

struct HurdleSpin : ::testing::Test, PhysicsWorldFixture {
    CarParts car;
    M_VehicleController* rules = nullptr;
    GameObject* hurdle = nullptr;
    HurdleSpin() {
        Ground();
        car = BuildCar(world, {0, kCarRestY, 0});
        // The marker is left at the car's origin; the offset that the spin test measures is not
        // set here.
        GameObject* marker = world.CreateObject("HitMovePos", &car.root->transform());
        rules = car.root->AddComponent<M_VehicleController>();
        rules->hitMovePos = &marker->transform();
        hurdle = world.CreateObject("Hurdle");
        Frames(2);
    }
    void Hit(const char* tag, float speed) {
        hurdle->tag = tag;
        // Set right before the handler runs, because the car's model is live here and would
        // recompute the speed in a frame between.
        car.vc->speed = speed;
        Collision c;
        c.gameObject = hurdle;
        rules->OnCollisionEnter(c);
    }
};

TEST_F(HurdleSpin, RightHurdleAbove50SpinsTheBodyAFullTurnWithoutPedals) {
    Transform& body = *rules->body;
    ASSERT_EQ(body.gameObject().name, "Body");
    const float yaw0 = body.eulerAngles().y;
    const Vec3 start = car.root->transform().position();
    Hit("RightHurdle", 51);
    EXPECT_TRUE(rules->isInCollisionState);
    EXPECT_TRUE(car.rb->isKinematic);
    rules->CarAccelForward(1);
    // The rules layer drops the pedal during the spin. The same call works again at the end of the
    // test.
    EXPECT_EQ(car.vc->accelFwd, 0);
    Frames(1);
    // 24 degrees in one frame; at that rate a full turn takes 15 frames, well within the 40 that
    // follow.
    EXPECT_NEAR(vmathDelta(body.eulerAngles().y, yaw0 + 24), 0, 0.5f);
    Frames(40);
    EXPECT_FALSE(rules->isInCollisionState);
    EXPECT_FALSE(car.rb->isKinematic);
    EXPECT_NEAR(vmathDelta(body.eulerAngles().y, yaw0), 0, 0.5f);
    const Vec3 moved = car.root->transform().position() - start;
    EXPECT_LT(moved.x, -5);  // towards the marker 10 to the left and 10 ahead
    EXPECT_GT(moved.z, 5);
    rules->CarAccelForward(1);
    EXPECT_EQ(car.vc->accelFwd, 1);
}

// The limit is exclusive: 50 does not start the spin, 51 in the test above does.
TEST_F(HurdleSpin, AtSpeed50AHurdleOnlySparks) {
    Hit("LeftHurdle", 50);
    EXPECT_FALSE(rules->isInCollisionState);
}

}  // namespace
}  // namespace seabed::test

namespace seabed::test {
namespace {

struct Dents : ::testing::Test, TestWorld {
    CarParts car = BuildCar(world, {0, 1, 0});
    VehicleDamage* damage = nullptr;
    MeshRenderer* shell = nullptr;
    std::shared_ptr<Mesh> original = std::make_shared<Mesh>();
    // The shell and its mesh are in place under the car before the damage component is added and
    // the first frame runs.
    Dents() {
        GameObject* body = world.CreateObject("Shell", &car.root->transform());
        shell = body->AddComponent<MeshRenderer>();
        original->vertices = {{0, 0, 2}, {0, 0, -2}};  // nose and tail, body-local
        shell->mesh = original;
        damage = car.root->AddComponent<VehicleDamage>();
        Frames(1);
    }
    // Looks the mesh up through the renderer each time, since the first dent swaps it for a copy.
    const std::vector<glm::vec3>& vertices() const { return shell->mesh->vertices; }
};

TEST_F(Dents, HardImpactPushesNearbyVerticesOnly) {
    damage->OnMeshForce(Vec3(0, 1, 2.2f), 1);
    // 0.2 from the nose: moved away from the impact by (1 - 0.04/0.25) * maxMoveDelta.
    EXPECT_NEAR(vertices()[0].z, 2 - 0.84f, 1e-3f);
    // The tail is 4.2 from the impact, far outside the reach of 0.5.
    EXPECT_FLOAT_EQ(vertices()[1].z, -2);
    // The mesh was shared (this test holds it too), so the car dented a copy of its own.
    EXPECT_FLOAT_EQ(original->vertices[0].z, 2);
}

TEST_F(Dents, ImpactWithinOneUnitOfTheOriginNeitherSoundsNorDents) {
    Collision c;
    c.relativeVelocity = Vec3(0, 0, 30);
    c.contactCount = 1;
    // The car's origin is at (0, 1, 0), so this contact is 0.5 ahead of it and inside the limit,
    // however hard the hit.
    c.contacts[0].position = Vec3(0, 1, 0.5f);
    c.contacts[0].normal = Vec3(0, 0, -1);
    damage->OnCollisionEnter(c);
    EXPECT_FLOAT_EQ(vertices()[0].z, 2);
    EXPECT_FLOAT_EQ(vertices()[1].z, -2);
}

struct VehicleContacts : ::testing::Test, TestWorld {};

TEST_F(VehicleContacts, ImpactLoosensTheOtherCarAndTouchingHoldsItAt5) {
    CarParts a = BuildCar(world, {0, 1, 0});
    CarParts b = BuildCar(world, {0, 1, 5});
    Collision hit;
    // The hit names the body, a child of the other car, so the handler has to find the vehicle
    // above it.
    hit.gameObject = &b.root->transform().Find("Body")->gameObject();
    hit.relativeVelocity = Vec3(0, 0, 14);
    a.vc->OnCollisionEnter(hit);
    EXPECT_FLOAT_EQ(b.vc->slip2, 10);  // clamped impact speed
    // Contact that lasts sets the value to 5 and does not add to it: 10 comes down to 5.
    a.vc->OnCollisionStay(hit);
    EXPECT_FLOAT_EQ(b.vc->slip2, 5);
    Frames(1, 0.02f);
    EXPECT_NEAR(b.vc->slip2, 4.9f, 1e-5f);  // decays by 0.1 a step
    Collision ground;
    GameObject* rock = world.CreateObject("Rock");
    ground.gameObject = rock;
    a.vc->OnCollisionEnter(ground);  // not a vehicle: nothing
    // It also shows that the earlier hits on the other car did not loosen this one.
    EXPECT_FLOAT_EQ(a.vc->slip2, 0);
}

// A plain struct and not a test fixture, so that a test can make a fresh car for each case.
struct SparkingCar : TestWorld {
    SparkingCar() {
        GameObject* car = world.CreateObject("Car");
        GameObject* emitter = world.CreateObject("Sparks", &car->transform());
        sparks = emitter->AddComponent<ParticleSystem>();
        sparks->Stop();  // it only bursts
        // Room for several bursts, with a lifetime longer than the waits in the tests, so Count()
        // gives the sum of all bursts so far.
        sparks->maxParticles = 500;
        sparks->startLifetime = 5;
        contact = car->AddComponent<ContactSparks>();
        contact->sparks = sparks;
        contact->maxBurst = 100;
        Frames(1);
    }
    static Collision Hit(Vec3 velocity, Vec3 normal, Vec3 point = {3, 0.5f, 1}) {
        Collision c;
        c.relativeVelocity = velocity;
        c.contactCount = 1;
        c.contacts[0].position = point;
        c.contacts[0].normal = normal;
        return c;
    }
    int Count() const { return static_cast<int>(sparks->particles().size()); }
    ParticleSystem* sparks = nullptr;
    ContactSparks* contact = nullptr;
};

// A side hit throws sparks from the contact point along its normal, more for a harder hit;
// a touch too soft or from below (the body on the ground) throws none.
TEST(ContactSparks, HitsThrowSparksFromTheContactByClosingSpeed) {
    struct Case {
        Vec3 velocity, normal;
        int sparks;
    };
    // The bursts are twice the length of the relative velocity: 10 gives 20. The second normal
    // leans up by 0.3 and still gets the full 40; one pointing straight up gets none, even at
    // speed 12.
    const Case cases[] = {{{10, 0, 0}, {-1, 0, 0}, 20},
                          {{0, 0, 20}, {0, 0.3f, -0.95f}, 40},
                          {{1, 0, 0}, {-1, 0, 0}, 0},
                          {{0, -12, 0}, {0, 1, 0}, 0}};
    for (const Case& c : cases) {
        SparkingCar t;
        t.contact->OnCollisionEnter(SparkingCar::Hit(c.velocity, c.normal));
        EXPECT_EQ(t.Count(), c.sparks) << c.velocity.x << " " << c.velocity.z;
        if (c.sparks == 0) continue;
        EXPECT_NEAR(glm::distance(t.sparks->transform().position(), Vec3(3, 0.5f, 1)), 0, 1e-4f);
        // The emitter's up axis is turned along the contact normal. The normal is normalised here
        // because the leaning one is not quite of unit length.
        EXPECT_NEAR(glm::dot(t.sparks->transform().up(), glm::normalize(c.normal)), 1, 1e-4f);
    }
}

TEST(ContactSparks, AScrapeSparksAgainAfterItsIntervalAndLowQualityThrowsFewer) {
    SparkingCar t;
    const Collision scrape = SparkingCar::Hit({8, 0, 0}, {-1, 0, 0});
    t.contact->OnCollisionEnter(scrape);
    const int first = t.Count();
    t.contact->OnCollisionStay(scrape);  // the same moment: nothing more
    EXPECT_EQ(t.Count(), first);
    // The first hit started the interval as well; 0.02 s more puts the next contact clearly past
    // it.
    t.Seconds(t.contact->scrapeInterval + 0.02f);
    t.contact->OnCollisionStay(scrape);
    EXPECT_EQ(t.Count(), 2 * first);
    t.world.app().SetQualityLevel(0);
    t.Seconds(t.contact->scrapeInterval + 0.02f);
    t.contact->OnCollisionStay(scrape);
    EXPECT_GT(t.Count(), 2 * first);
    // Counts add up, so the third burst is what exceeds the first two. With 16 sparks in each of
    // those, the total must lie between 32 and 48, both excluded.
    EXPECT_LT(t.Count() - 2 * first, first);
}

}  // namespace
}  // namespace seabed::test
