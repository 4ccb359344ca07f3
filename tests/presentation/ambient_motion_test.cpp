/*
 * Runs small scenes frame by frame and checks how far the moving scenery turns or travels: fish
 * along waypoints, rotating signs and coins, a turntable with its following rig, and swaying kelp.
 * FishTrack and Turntable build their scenes in the constructor; a test then sets poses and
 * fields, calls Frames with a count and sometimes a frame length, and compares the result. Setting
 * timeScale to 0 shows which motion stops in a pause and which goes on. Orientations are compared
 * through AngleBetween, so a test states its expectation in plain degrees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "../core/test_world.hpp"
#include "presentation/cam_rotate.hpp"
#include "presentation/coins_rotator.hpp"
#include "presentation/fish_controller.hpp"
#include "presentation/rotator.hpp"
#include "presentation/sway.hpp"
#include "session/game_manager.hpp"

namespace seabed::test {
namespace {

// Angle in degrees between two orientations.
// Angle in degrees between two orientations; atan2 of the relative rotation stays exact for
// tiny angles where acos of a dot product does not.
float AngleBetween(const Quat& a, const Quat& b) {
    // The rotation that leads from a to b. The length of its x, y, z part is the sine of half the
    // angle and w is the cosine, which is why the result is doubled.
    const Quat d = glm::inverse(a) * b;
    const double v = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
    // A quaternion and its negative are the same rotation, so the sign of w is dropped and the
    // result stays within 0 to 180. Yaw(0) against Yaw(350) has w = cos 175 = -0.996 and v =
    // 0.087, which gives 10 degrees, not 350.
    return static_cast<float>(2.0 * std::atan2(v, std::abs(double(d.w))) * 180.0 /
                              3.14159265358979);
}

Quat Yaw(float degrees) { return EulerDegrees(Vec3(0, degrees, 0)); }

// A route of three waypoints in an L, with two legs of 10 units and a way back of about 14.1. The
// order of the container's children is the order of the route, and the fish's counter is an index
// into it.
struct FishTrack : TestWorld {
    FishTrack() {
        container = world.CreateObject("FishesWaypoints");
        const Vec3 points[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
        for (const Vec3& p : points)
            world.CreateObject("Waypoint", &container->transform())->transform().SetPosition(p);
        fishObject = world.CreateObject("Fish");
        fish = fishObject->AddComponent<FishController>();
        fish->waypoints = &container->transform();
    }
    Transform& Waypoint(int i) { return *container->transform().GetChild(i); }
    GameObject* container = nullptr;
    GameObject* fishObject = nullptr;
    FishController* fish = nullptr;
};

TEST(FishController, StartsAtAWaypointAndSwimsHalfAUnitPerFrame) {
    FishTrack t;
    // Each of the three waypoints is the square root of 50, about 7.07 units, from here. Whichever
    // one the fish picks, it can't arrive in the first frame and must end up about 6.57 away.
    t.fishObject->transform().SetPosition({5, 0, 5});
    t.Frames(1);
    ASSERT_GE(t.fish->counter, 0);
    ASSERT_LT(t.fish->counter, 3);
    ASSERT_EQ(t.fish->currentWaypoint.Get(), &t.Waypoint(t.fish->counter));
    const Vec3 goal = t.Waypoint(t.fish->counter).position();
    EXPECT_NEAR(glm::distance(t.fishObject->transform().position(), goal),
                glm::distance(Vec3(5, 0, 5), goal) - 0.5f, 1e-4f);
    // Faces the waypoint it swims to.
    const Vec3 toGoal = glm::normalize(goal - Vec3(5, 0, 5));
    // 0.999 allows the heading to be off by about 2.5 degrees.
    EXPECT_GT(glm::dot(t.fishObject->transform().forward(), toGoal), 0.999f);
}

TEST(FishController, AShoalSetsOffSpreadOverTheWaypointsTheSameWayOnEveryRun) {
    // Builds a whole new world on each call, so the second call shows that the choice doesn't
    // depend on anything left over from the first.
    const auto firstWaypoints = [] {
        FishTrack t;
        GameObject* shoal = t.world.CreateObject("Shoal");
        std::vector<FishController*> fishes;
        for (int i = 0; i < 4; ++i) {
            auto* fish =
                t.world.CreateObject("Fish", &shoal->transform())->AddComponent<FishController>();
            fish->waypoints = &t.container->transform();
            fishes.push_back(fish);
        }
        t.Frames(1);
        std::vector<int> picked;
        for (const FishController* fish : fishes) picked.push_back(fish->counter);
        return picked;
    };
    const std::vector<int> once = firstWaypoints();
    EXPECT_EQ(firstWaypoints(), once);
    // If all four had picked the same waypoint, the first pick would be counted four times.
    EXPECT_NE(std::count(once.begin(), once.end(), once.front()), 4) << "all start together";
}

TEST(FishController, LastWaypointLeadsBackToTheFirst) {
    FishTrack t;
    t.Frames(1);
    // The index and the target are set together because they have to name the same waypoint.
    t.fish->counter = 2;
    t.fish->currentWaypoint = &t.Waypoint(2);
    // Just 0.3 short of the waypoint at z = 10, less than one step of 0.5. The frame must end
    // exactly on the waypoint, not 0.2 past it, and the counter must wrap from 2 to 0.
    t.fishObject->transform().SetPosition({10, 0, 9.7f});
    t.Frames(1);
    EXPECT_EQ(t.fish->counter, 0);
    EXPECT_EQ(t.fish->currentWaypoint.Get(), &t.Waypoint(0));
    EXPECT_EQ(t.fishObject->transform().position(), Vec3(10, 0, 10));
}

TEST(FishController, PausedGameHoldsTheFishStill) {
    FishTrack t;
    // One frame at normal speed first, so that the fish is already under way when the pause
    // begins.
    t.Frames(1);
    t.world.time().timeScale = 0;
    const Vec3 before = t.fishObject->transform().position();
    t.Frames(5);
    EXPECT_EQ(t.fishObject->transform().position(), before);
}

TEST(FishController, FindsItsWaypointsThroughTheSessionManager) {
    FishTrack t;
    // Takes away the route the fixture set, so that the session manager is the one place left to
    // get it from.
    t.fish->waypoints.Reset();
    GameObject* session = t.world.CreateObject("GameManager");
    session->SetActive(false);  // only its fields are wanted, not a running mission
    GameManager* manager = session->AddComponent<GameManager>();
    manager->fishesWaypoints = &t.container->transform();
    GameManager::instance = manager;
    t.Frames(1);
    // The instance is static and would otherwise still refer to this world's manager in the tests
    // that follow.
    GameManager::instance.Reset();
    EXPECT_EQ(t.fish->waypoints.Get(), &t.container->transform());
    EXPECT_EQ(t.fish->currentWaypoint.Get(), &t.Waypoint(t.fish->counter));
}

// Under a turned and scaled parent the fish still covers half a world unit a frame, straight
// at its waypoint, and lands on it; whether the scale is even (it swims in the parent's space)
// or not (it swims in world space).
TEST(FishController, SwimsHalfAWorldUnitPerFrameUnderAScaledParent) {
    for (const Vec3 scale : {Vec3(2.5f), Vec3(2, 1, 0.5f)}) {
        SCOPED_TRACE(scale.z);
        FishTrack t;
        GameObject* school = t.world.CreateObject("School");
        school->transform().localPosition = {3, 1, -2};
        school->transform().localRotation = Yaw(37);
        school->transform().localScale = scale;
        t.fishObject->transform().SetParent(&school->transform(), false);
        // Set after the parent, and as a world position, so the fish starts at (4, 0, 3) whatever
        // the school's turn and scale.
        t.fishObject->transform().SetPosition({4, 0, 3});
        t.Frames(1);
        const Vec3 goal = t.Waypoint(t.fish->counter).position();
        const int heading = t.fish->counter;
        float distance = glm::distance(t.fishObject->transform().position(), goal);
        EXPECT_NEAR(distance, glm::distance(Vec3(4, 0, 3), goal) - 0.5f, 1e-3f);
        // Walks until at most one step is left. The check inside is an ASSERT so that a fish that
        // stops or drifts off ends the test instead of looping forever.
        while (distance > 0.5f) {
            t.Frames(1);
            const float now = glm::distance(t.fishObject->transform().position(), goal);
            ASSERT_NEAR(now, distance - 0.5f, 1e-3f);
            distance = now;
        }
        t.Frames(1);  // the last short stretch ends on the waypoint, and heads for the next
        EXPECT_LT(glm::distance(t.fishObject->transform().position(), goal), 1e-4f);
        EXPECT_EQ(t.fish->counter, (heading + 1) % 3);
    }
}

// With no waypoint to pick, the frames must pass without an index into the empty list and without
// moving the fish.
TEST(FishController, EmptyContainerLeavesTheFishWhereItIs) {
    TestWorld t;
    GameObject* empty = t.world.CreateObject("FishesWaypoints");
    GameObject* f = t.world.CreateObject("Fish");
    f->transform().SetPosition({1, 2, 3});
    f->AddComponent<FishController>()->waypoints = &empty->transform();
    t.Frames(3);
    EXPECT_EQ(f->transform().position(), Vec3(1, 2, 3));
}

TEST(Rotator, TurnsByTheCurveTimesSpeedEachFrameAndDropsTilt) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("Sign");
    o->transform().SetEulerAngles({30, 0, 15});
    auto* r = o->AddComponent<Rotator>();
    r->curve.keys = {{0, 0}, {1, 10}};
    r->speed = 2;
    t.Frames(1, 0.5f);  // time 0.5: 5 degrees x 2
    // Compared with a pure yaw, so this also fails if some of the 30 and 15 degrees of tilt from
    // the start are left.
    EXPECT_NEAR(AngleBetween(o->transform().rotation(), Yaw(10)), 0, 0.01f);
    t.Frames(1, 0.5f);  // time 1.0: 10 x 2 more
    EXPECT_NEAR(AngleBetween(o->transform().rotation(), Yaw(30)), 0, 0.01f);
}

TEST(Rotator, KeepsTurningPastEveryQuarterAndWhilePaused) {
    TestWorld t;
    GameObject* o = t.world.CreateObject("Sign");
    auto* r = o->AddComponent<Rotator>();
    // A curve with a single key gives 7 at any time, so the angle depends on the number of frames
    // alone, with the speed left at its default.
    r->curve.keys = {{0, 7}};
    t.Frames(40);  // 280 degrees, crossing 90 and 180
    EXPECT_NEAR(AngleBetween(o->transform().rotation(), Yaw(280)), 0, 0.05f);
    t.world.time().timeScale = 0;
    // In a pause the curve's time stands still but the turn is applied per frame all the same: two
    // more frames add 14 degrees to the 280.
    const float frozen = r->time;
    t.Frames(2);
    EXPECT_EQ(r->time, frozen);
    EXPECT_NEAR(AngleBetween(o->transform().rotation(), Yaw(294)), 0, 0.05f);
}

TEST(CoinsRotator, SpinsEveryChildAHundredDegreesPerSecond) {
    TestWorld t;
    GameObject* group = t.world.CreateObject("Coins");
    Transform* a = &t.world.CreateObject("Coin", &group->transform())->transform();
    Transform* b = &t.world.CreateObject("Coin", &group->transform())->transform();
    b->localRotation = EulerDegrees({90, 0, 0});  // a coin stood on edge turns about its own axis
    auto* rotator = group->AddComponent<CoinsRotator>();
    t.Frames(1, 0.1f);
    // The test never fills this list; the component collects the group's children itself.
    ASSERT_EQ(rotator->coins.size(), 2u);
    EXPECT_NEAR(AngleBetween(a->localRotation, Yaw(10)), 0, 0.01f);
    // The turn is multiplied on the right, which makes it a turn about the coin's own y axis. On
    // the left it would be about the group's axis, and the tilted coin would tumble.
    EXPECT_NEAR(AngleBetween(b->localRotation, EulerDegrees({90, 0, 0}) * Yaw(10)), 0, 0.01f);
    t.world.time().timeScale = 0;
    t.Frames(3, 0.1f);
    EXPECT_NEAR(AngleBetween(a->localRotation, Yaw(10)), 0, 0.01f);
}

TEST(CoinsRotator, GroupWithoutChildrenDoesNothing) {
    TestWorld t;
    GameObject* group = t.world.CreateObject("Coins");
    auto* rotator = group->AddComponent<CoinsRotator>();
    t.Frames(3);
    EXPECT_TRUE(rotator->coins.empty());
    EXPECT_EQ(group->transform().localRotation, Quat(1, 0, 0, 0));
}

// A car on a turntable and a rig that follows its rotation. The speed of 20 serves both motions:
// 20 degrees a second when idle, and 0.2 degrees per pixel when dragged.
struct Turntable : TestWorld {
    Turntable() {
        GameObject* o = world.CreateObject("Turntable");
        cam = o->AddComponent<CamRotate>();
        target = &world.CreateObject("Car")->transform();
        rig = &world.CreateObject("Rig")->transform();
        cam->target = target;
        cam->camObj = rig;
        cam->speed = 20;
    }
    CamRotate* cam = nullptr;
    Transform* target = nullptr;
    Transform* rig = nullptr;
};

TEST(CamRotate, DragOfFiftyPixelsTurnsTenDegreesEvenWhilePaused) {
    for (float timeScale : {1.0f, 0.0f}) {
        Turntable t;
        t.world.time().timeScale = timeScale;
        t.world.input().TouchDown(0, {100, 300});
        t.Frames(1);  // the press only records where it began
        EXPECT_EQ(t.cam->prevPos, Vec2(100, 300));
        // Still 0 at normal time scale too: the idle spin doesn't run while a finger is down.
        EXPECT_NEAR(AngleBetween(t.target->rotation(), Yaw(0)), 0, 0.01f);
        // 50 pixels across and 20 up. Just the horizontal part counts, so the result is a pure yaw
        // of 10 degrees.
        t.world.input().TouchMove(0, {150, 280});
        t.Frames(1);
        EXPECT_NEAR(AngleBetween(t.target->rotation(), Yaw(10)), 0, 0.01f) << timeScale;
        EXPECT_EQ(t.cam->prevPos, Vec2(150, 280));
    }
}

TEST(CamRotate, IdleSpinAndFollowingRigStopInAPause) {
    Turntable t;
    t.Frames(1, 0.05f);  // 20 deg/s: 1 degree
    EXPECT_NEAR(AngleBetween(t.target->rotation(), Yaw(1)), 0, 0.01f);
    t.Frames(1, 0.05f);  // the rig follows the pose of the frame before
    // The target was at 1 degree after the first frame; the rig covers half the way to it and
    // stands at 0.5 while the target is already at 2.
    EXPECT_NEAR(AngleBetween(t.rig->rotation(), Yaw(0.5f)), 0, 0.01f);
    // The gap runs 1.5, 1.75, 1.875 and so on, its distance from 2 halving each frame, so 30
    // frames are far more than enough to settle.
    t.Frames(30, 0.05f);
    // Halving the gap every frame while the target moves on one degree settles at two behind.
    EXPECT_NEAR(AngleBetween(t.rig->rotation(), t.target->rotation()), 2.0f, 0.05f);

    t.world.time().timeScale = 0;
    const Quat target = t.target->rotation(), rig = t.rig->rotation();
    t.Frames(5, 0.05f);
    EXPECT_EQ(t.target->rotation(), target);
    EXPECT_EQ(t.rig->rotation(), rig);
}

TEST(Sway, SwingsWithinItsAmplitudeAroundTheStartingPose) {
    TestWorld t;
    GameObject* kelp = t.world.CreateObject("Kelp");
    // A starting pose other than zero shows that the swing is added to it and doesn't replace it.
    kelp->transform().localRotation = Yaw(40);
    auto* sway = kelp->AddComponent<Sway>();
    sway->amplitude = 5;
    sway->frequency = 1;
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        t.Frames(1);
        widest = std::max(widest, AngleBetween(kelp->transform().localRotation, Yaw(40)));
    }
    EXPECT_LE(widest, 5.01f);
    // The upper limit alone would also pass for kelp that hangs still; this one demands that it
    // swings out nearly all the way.
    EXPECT_GT(widest, 4.5f);
}

}  // namespace
}  // namespace seabed::test
