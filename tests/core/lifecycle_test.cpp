/*
 * Checks the order in which a world calls component hooks, when creation and destruction take
 * effect, and how transforms combine along a hierarchy. The lifecycle tests load a small scene or
 * build objects, run a number of frames and compare the log that Recorder components write to the
 * shared Calls list. Take empties that list, so it is called before a step to drop older entries
 * and after it to see just what the step caused. The transform tests use no log and compare poses
 * and active flags directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_world.hpp"

namespace seabed::test {
namespace {

using ::testing::ElementsAre;

// Spawns a recorder from its Update once, to see when the new one starts acting.
class Spawner : public Component {
public:
    bool spawned = false;
    void Update() override {
        // Without this guard every frame would add another recorder.
        if (spawned) return;
        spawned = true;
        GameObject* o = world().CreateObject("Spawned");
        // AddComponent has already run Awake and OnEnable when the label is set, so those two are
        // logged under the default label "R" and later calls under "N".
        o->AddComponent<Recorder>()->label = "N";
        Calls().push_back("spawned");
    }
    template <class V>
    void Reflect(V&) {}
};

// Returns a copy and clears the shared list, so the next expectation starts from nothing.
std::vector<std::string> Take() {
    auto c = Calls();
    Calls().clear();
    return c;
}

TEST(Lifecycle, SceneLoadRunsCreationThenEnablingThenStartBeforeFirstUpdate) {
    TestWorld t;
    t.world.LoadSceneNow("lifecycle");
    // C is disabled: created (Awake) but not enabled. B's object is inactive: nothing yet.
    EXPECT_THAT(Take(), ElementsAre("A.Awake", "C.Awake", "A.OnEnable"));
    t.Frames(1);  // 1/60 s: no physics step yet
    EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
    // Two frames add up to 0.0333 s, enough for one 0.02 s step with 0.0133 s carried over.
    t.Frames(1);  // 2/60 s: one 0.02 s step before the frame's updates
    EXPECT_THAT(Take(), ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST(Lifecycle, ActivationEnablingAndDestruction) {
    TestWorld t;
    t.world.LoadSceneNow("lifecycle");
    t.Frames(1);
    Take();
    GameObject* a = t.world.Find("A");
    ASSERT_NE(a, nullptr);
    // B is a child of A, so switching A off and on below reaches B as well, parent first.
    GameObject& b = a->transform().GetChild(0)->gameObject();
    b.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("B.Awake", "B.OnEnable"));
    // B's pending Start runs before any FixedUpdate of the frame, even that of A, which started
    // earlier.
    t.Frames(1);
    EXPECT_THAT(Take(), ElementsAre("B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update",
                                    "B.Update", "A.LateUpdate", "B.LateUpdate"));
    a->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "B.OnDisable"));
    a->SetActive(true);  // already created: only enabled again, and Start never repeats
    EXPECT_THAT(Take(), ElementsAre("A.OnEnable", "B.OnEnable"));
    t.world.Destroy(a);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    t.Frames(1);
    auto calls = Take();
    // Stops the test before end() - 4 could step in front of a shorter list.
    ASSERT_GE(calls.size(), 4u);
    // A is still alive during this frame and may log its updates first, so only the tail is
    // compared. Both objects are disabled before either is destroyed.
    EXPECT_THAT(std::vector<std::string>(calls.end() - 4, calls.end()),
                ElementsAre("A.OnDisable", "B.OnDisable", "A.OnDestroy", "B.OnDestroy"));
    EXPECT_EQ(t.world.Find("A"), nullptr);
}

TEST(Lifecycle, DisabledComponentGetsNoFrameCallsAndStartsWhenEnabled) {
    TestWorld t;
    t.world.LoadSceneNow("lifecycle");
    t.Frames(3);
    Take();
    // C's object is active and only its component is disabled, so the component can be fetched and
    // enabled directly.
    auto* c = t.world.Find("C")->GetComponent<Recorder>();
    c->SetEnabled(true);
    EXPECT_THAT(Take(), ElementsAre("C.OnEnable"));
    t.Frames(1);
    auto calls = Take();
    // Start was held back while C was disabled and now comes ahead of all other calls of the
    // frame.
    EXPECT_EQ(calls.front(), "C.Start");
    c->SetEnabled(false);
    EXPECT_THAT(Take(), ElementsAre("C.OnDisable"));
}

// Overrides one hook only; a subclass inherits it.
class LateOnly : public Component {
public:
    void LateUpdate() override { Calls().push_back("LateOnly.LateUpdate"); }
};
// Overrides nothing itself, so its LateUpdate listing can come only from its base.
class LateOnlyChild : public LateOnly {};

TEST(Lifecycle, TypesAreListedForTheFrameHooksTheyOrTheirBasesOverride) {
    struct Case {
        const char* type;
        FrameHooks hooks;
        FrameHooks expected;
    };
    // The flags stand in the order update, fixedUpdate, lateUpdate.
    const Case cases[] = {
        {"Component", reflect_detail::FrameHooksOf<Component>(), {false, false, false}},
        {"Recorder", reflect_detail::FrameHooksOf<Recorder>(), {true, true, true}},
        {"Spawner", reflect_detail::FrameHooksOf<Spawner>(), {true, false, false}},
        {"LateOnly", reflect_detail::FrameHooksOf<LateOnly>(), {false, false, true}},
        {"LateOnlyChild", reflect_detail::FrameHooksOf<LateOnlyChild>(), {false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(c.hooks.update, c.expected.update);
        EXPECT_EQ(c.hooks.fixedUpdate, c.expected.fixedUpdate);
        EXPECT_EQ(c.hooks.lateUpdate, c.expected.lateUpdate);
    }
}

TEST(Lifecycle, ObjectsCreatedDuringAFrameActFromTheNextFrame) {
    TestWorld t;
    Register<Spawner>("Spawner");
    GameObject* s = t.world.CreateObject("S");
    s->AddComponent<Spawner>();
    t.Frames(1);
    // Created at once (Awake, OnEnable with the default label) but no Update in that frame.
    EXPECT_THAT(Take(), ElementsAre("R.Awake", "R.OnEnable", "spawned"));
    // The second frame is also the first with a physics step, so the new recorder gets its Start
    // and then all three frame hooks.
    t.Frames(1);
    EXPECT_THAT(Take(), ElementsAre("N.Start", "N.FixedUpdate", "N.Update", "N.LateUpdate"));
}

TEST(Lifecycle, ReferencesReadEmptyAfterDestruction) {
    TestWorld t;
    t.world.LoadSceneNow("lifecycle");
    auto* a = t.world.Find("A")->GetComponent<Recorder>();
    // A separate copy of the reference, to show that copies empty too and not just the field
    // inside the component.
    Ref<Recorder> peer = a->peer;
    ASSERT_TRUE(a->buddy);
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->label, "B");
    // Destroys B's object, which both buddy and peer lead to.
    t.world.Destroy(&a->buddy->transform().gameObject());
    EXPECT_TRUE(a->buddy) << "still there until the end of the frame";
    t.Frames(1);
    EXPECT_FALSE(a->buddy);
    EXPECT_FALSE(peer);
    EXPECT_EQ(a->transform().childCount(), 0);
}

TEST(Transforms, WorldPoseThroughTheHierarchyAndReparenting) {
    TestWorld t;
    GameObject* parent = t.world.CreateObject("Parent");
    GameObject* child = t.world.CreateObject("Child", &parent->transform());
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().localScale = Vec3(2);
    // The offset (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved by 10, giving x
    // = 12.
    child->transform().localPosition = {0, 0, 1};
    // +90 degrees about Y turns forward (+Z) into +X; the scale doubles the offset.
    const Vec3 p = child->transform().position();
    EXPECT_NEAR(p.x, 12, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(child->transform().forward().x, 1, 1e-4);
    EXPECT_EQ(parent->transform().Find("Child"), &child->transform());
    EXPECT_EQ(parent->transform().GetChild(0), &child->transform());

    // With true the world pose is kept, so the local values take on the former world ones: x = 12
    // and scale 2.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 12, 1e-4);
    EXPECT_NEAR(child->transform().localScale.x, 2, 1e-4);
    // With false the local values are kept and the world pose jumps instead, here to about (10, 0,
    // -24).
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_NEAR(child->transform().localPosition.x, 12, 1e-4) << "local values kept";
    EXPECT_EQ(parent->transform().childCount(), 1);
}

TEST(Transforms, PositionAndRotationInOneWalkEqualTheTwoWalksBitForBit) {
    // Turned, scaled and moved at every level, down past the depth the one walk keeps in hand.
    TestWorld t;
    Transform* parent = nullptr;
    std::vector<Transform*> chain;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = t.world.CreateObject("Level" + std::to_string(i), parent);
        o->transform().localPosition = {0.3f * i, 1.0f - 0.1f * i, 0.7f};
        o->transform().SetLocalEulerAngles({7.0f * i, 13.0f + i, -3.0f * i});
        o->transform().localScale = Vec3(i % 3 == 0 ? 1.1f : 0.95f);
        parent = &o->transform();
        chain.push_back(parent);
    }
    // Covers the root, shallow levels, both sides of a depth of 32 and the deepest of the 40
    // levels.
    for (int depth : {0, 1, 2, 5, 31, 32, 33, 39}) {
        const Transform& tr = *chain[static_cast<std::size_t>(depth)];
        Vec3 p;
        Quat q;
        tr.GetPositionAndRotation(p, q);
        const Vec3 p2 = tr.position();
        const Quat q2 = tr.rotation();
        // Compared exactly, since multiplying in another order would round differently and a
        // tolerance would hide it.
        EXPECT_TRUE(p == p2 && q == q2) << "at depth " << depth;
    }
}

TEST(Transforms, ChildOfInactiveParentIsInactiveInHierarchy) {
    TestWorld t;
    GameObject* parent = t.world.CreateObject("Parent");
    GameObject* child = t.world.CreateObject("Child");
    parent->SetActive(false);
    // The parent is already inactive here, so attaching alone must change the child's state in the
    // hierarchy while its own flag stays true.
    child->transform().SetParent(&parent->transform());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
}  // namespace seabed::test
