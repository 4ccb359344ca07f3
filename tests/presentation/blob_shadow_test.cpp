/*
 * Checks where a car's blob shadow lies, which way it points and how opaque it is, against a real
 * floor collider and the physics service. ShadowWorld builds the floor, the car and the patch as
 * the car's child; the tests move the car or change the quality level, run frames, and read the
 * patch's transform and its renderer. By default the patch is placed anew as the car moves, while
 * with everyFrame off it is placed a single time and then moves as a child does.
 */
#include "presentation/blob_shadow.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "../core/test_world.hpp"
#include "engine/physics_bridge/physics_service.hpp"
#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/rendering.hpp"

namespace seabed::test {
namespace {

// A flat floor with its top at y = 0 and a car-like owner hovering over it, heading along +x.
struct ShadowWorld : TestWorld {
    ShadowWorld() {
        PhysicsService::Install(world);
        GameObject* floor = world.CreateObject("Floor");
        // The box is 1 high, so its centre lies half a unit down to bring the top to 0.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
        owner = world.CreateObject("Car");
        owner->transform().SetPosition({2, 1, 3});
        owner->transform().SetRotation(EulerDegrees({0, 90, 0}));
        GameObject* patch = world.CreateObject("Shadow", &owner->transform());
        renderer = patch->AddComponent<MeshRenderer>();
        renderer->shape = "plane";
        shadow = patch->AddComponent<BlobShadow>();
    }
    Transform& Patch() { return shadow->transform(); }
    GameObject* owner = nullptr;
    MeshRenderer* renderer = nullptr;
    BlobShadow* shadow = nullptr;
};

TEST(BlobShadow, LiesOnTheGroundUnderItsOwnerTurnedWithItAndFadesWithHeight) {
    ShadowWorld w;
    w.Frames(2);
    EXPECT_NEAR(glm::distance(w.Patch().position(), Vec3(2, w.shadow->lift, 3)), 0, 1e-3f);
    EXPECT_NEAR(glm::dot(w.Patch().up(), Vec3(0, 1, 0)), 1, 1e-4f);
    EXPECT_NEAR(glm::dot(w.Patch().forward(), Vec3(1, 0, 0)), 1, 1e-4f);
    // Opacity falls in a straight line with the car's height over the floor: 1 unit up costs
    // 1/maxHeight, and the jump to 5 below costs 5/maxHeight.
    EXPECT_NEAR(w.renderer->color.a, 1 - 1 / w.shadow->maxHeight, 1e-3f);

    w.owner->transform().SetPosition({-4, 5, 0});  // jumped: fainter, still below
    w.Frames(1);
    EXPECT_NEAR(glm::distance(w.Patch().position(), Vec3(-4, w.shadow->lift, 0)), 0, 1e-3f);
    EXPECT_NEAR(w.renderer->color.a, 1 - 5 / w.shadow->maxHeight, 1e-3f);

    w.owner->transform().SetPosition({0, 30, 0});  // out of reach of the ground
    w.Frames(1);
    EXPECT_EQ(w.renderer->color.a, 0);
}

TEST(BlobShadow, TheLowQualityLevelDrawsNoneAndAStillOwnersShadowIsPlacedOnce) {
    ShadowWorld w;
    w.shadow->everyFrame = false;
    // The frame at level 0 hides the patch but must not use up its one placement, which the frame
    // at level 1 still has to make.
    w.world.app().SetQualityLevel(0);
    w.Frames(1);
    EXPECT_FALSE(w.renderer->enabled());
    w.world.app().SetQualityLevel(1);
    w.Frames(1);
    EXPECT_TRUE(w.renderer->enabled());
    EXPECT_NEAR(w.Patch().position().y, w.shadow->lift, 1e-3f);
    // Placed once: it rides along with its owner from then on instead of looking again.
    w.owner->transform().SetPosition({2, 3, 3});
    w.Frames(1);
    // The car rose from 1 to 3 and carried the patch up by the same 2. Had it looked for the
    // ground again, it would be back at the lift alone.
    EXPECT_NEAR(w.Patch().position().y, 2 + w.shadow->lift, 1e-3f);
}

}  // namespace
}  // namespace seabed::test
