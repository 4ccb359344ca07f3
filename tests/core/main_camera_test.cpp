#include <gtest/gtest.h>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "test_world.hpp"

namespace seabed::test {
namespace {

Camera* AddCamera(World& world, const char* name, float depth) {
    Camera* c = world.CreateObject(name)->AddComponent<Camera>();
    c->depth = depth;
    return c;
}

// The main camera follows cameras being enabled, disabled, deactivated and destroyed, without
// walking the scene for it.
TEST(MainCamera, FollowsEnablingActivationAndDestruction) {
    TestWorld t;
    EXPECT_EQ(Camera::Main(t.world), nullptr);
    Camera* chase = AddCamera(t.world, "Chase", 1);
    EXPECT_EQ(Camera::Main(t.world), chase);
    Camera* front = AddCamera(t.world, "Front", 0);
    EXPECT_EQ(Camera::Main(t.world), front);

    front->SetEnabled(false);
    EXPECT_EQ(Camera::Main(t.world), chase);
    front->SetEnabled(true);
    EXPECT_EQ(Camera::Main(t.world), front);

    front->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(t.world), chase);
    front->gameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(t.world), front);

    // Gone as soon as it is destroyed, before the end of the frame removes it.
    t.world.Destroy(&front->gameObject());
    EXPECT_EQ(Camera::Main(t.world), chase);
    t.Frames(1);
    EXPECT_EQ(Camera::Main(t.world), chase);
    t.world.Destroy(chase);
    t.Frames(1);
    EXPECT_EQ(Camera::Main(t.world), nullptr);
}

// Of cameras at the same depth the one made first leads, whichever was enabled last.
TEST(MainCamera, SameDepthGoesByObjectOrder) {
    TestWorld t;
    Camera* first = AddCamera(t.world, "First", 0);
    Camera* second = AddCamera(t.world, "Second", 0);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(t.world), second);
    first->SetEnabled(true);
    EXPECT_EQ(Camera::Main(t.world), first);
    second->depth = -1;
    EXPECT_EQ(Camera::Main(t.world), second);
}

}  // namespace
}  // namespace seabed::test
