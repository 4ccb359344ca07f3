/*
 * Casts rays straight down into one small scene and checks which shapes they report, in what order
 * and at what distance. The fixture lays a ground mesh on layer 8 and hangs one body above it,
 * with two solid shapes and a trigger on layers 3 and 4. The tests only read that scene, so a
 * result depends on nothing but the ray, its reach, the layer mask and the trigger flag.
 */
#include <gtest/gtest.h>

#include "physics_fixture.hpp"
#include "platform/log.hpp"

namespace seabed {
namespace {

using namespace physics_test;

class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetQuiet(true);
        ShapeDesc road = FlatMesh(-10, 10, -10, 10, 0.0f, 2, "Road");
        road.layer = 8;
        ground_ = AddGround(world_, {road});
        // A moving body with two solid shapes on different layers, and a trigger above it.
        BodyDesc d;
        d.mass = 1.0f;
        d.position = glm::vec3(0.0f, 2.0f, 0.0f);
        d.shapes.push_back(ShapeDesc::Box(glm::vec3(0.5f)));
        d.shapes.back().tag = "Crate";
        d.shapes.back().layer = 3;
        d.shapes.push_back(ShapeDesc::Sphere(0.5f));
        d.shapes.back().localPosition = glm::vec3(3.0f, 0.0f, 0.0f);
        d.shapes.back().tag = "Ball";
        d.shapes.back().layer = 4;
        d.shapes.push_back(ShapeDesc::Box(glm::vec3(0.5f)));
        // Puts the trigger at y = 5, right above the crate at y = 2. A ray down x = 0 meets
        // trigger, crate and road in that order, while the ball at x = 3 is out of its way.
        d.shapes.back().localPosition = glm::vec3(0.0f, 3.0f, 0.0f);
        d.shapes.back().isTrigger = true;
        d.shapes.back().tag = "Coins";
        d.shapes.back().layer = 3;
        crate_ = world_.AddBody(d);
        world_.Step(kDt);  // triggers follow their body from the first step
    }
    void TearDown() override { log::SetQuiet(false); }

    PhysicsWorld world_;
    BodyId ground_;
    BodyId crate_;
};

TEST_F(RaycastTest, LayerMaskSelectsWhatIsHitAndTheTagNamesTheShape) {
    struct Case {
        float x;
        std::uint32_t mask;
        bool triggers;
        const char* tag;  // nullptr: no hit
    };
    // A mask has one bit per layer. At x = 3 the mask 1u << 3 finds nothing: the ball is on layer
    // 4, the road on layer 8, and the crate on layer 3 ends at x = 0.5.
    const Case cases[] = {
        {0.0f, kAllLayers, false, "Crate"},
        {0.0f, 1u << 8, false, "Road"},     // crate filtered, ground behind it
        {0.0f, 1u << 5, false, nullptr},    // nothing on that layer
        {3.0f, kAllLayers, false, "Ball"},  // second shape of the same body
        {3.0f, 1u << 3, false, nullptr},
        {0.0f, kAllLayers, true, "Coins"},  // triggers only on request
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("x ") + std::to_string(c.x) + " tag " + (c.tag ? c.tag : "-"));
        RaycastHit hit;
        const glm::vec3 origin(c.x, 10.0f, 0.0f);
        // The direction has length 2 on purpose. The distance must still come out in metres, about
        // 7.5 down to the crate's top and not half of that.
        const bool got =
            world_.Raycast(origin, glm::vec3(0, -2, 0), 20.0f, c.mask, hit, c.triggers);
        ASSERT_EQ(got, c.tag != nullptr);
        // Without a hit c.tag is null, and building a string_view from it below would be
        // undefined.
        if (!got) continue;
        EXPECT_EQ(hit.tag, c.tag);
        EXPECT_EQ(hit.body, std::string_view(c.tag) == "Road" ? ground_ : crate_);
        EXPECT_NEAR(hit.distance, origin.y - hit.point.y, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    }
}

TEST_F(RaycastTest, MissesBeyondMaxDistanceAndAllHitsComeNearestFirst) {
    RaycastHit hit;
    // The ray ends at y = 5, above the crate's top at about 2.5. It does pass into the trigger,
    // whose top is near 5.5, but triggers were not asked for.
    EXPECT_FALSE(world_.Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 5.0f, kAllLayers, hit));
    std::vector<RaycastHit> all;
    world_.RaycastAll(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 20.0f, kAllLayers, all, true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].tag, "Coins");
    EXPECT_EQ(all[1].tag, "Crate");
    EXPECT_EQ(all[2].tag, "Road");
    // A zero direction can't be normalised and has to count as a miss.
    EXPECT_FALSE(world_.Raycast(glm::vec3(0, 10, 0), glm::vec3(0), 5.0f, kAllLayers, hit));
}

}  // namespace
}  // namespace seabed
