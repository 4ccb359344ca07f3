// A static collider is looked at again only when its pose can have changed: any local value
// along its chain of parents, or the chain itself, tells; a value written back unchanged
// does not.
#include "engine/physics_bridge/pose_watch.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "test_world.hpp"

namespace seabed::test {
namespace {

// Each case takes a first look, makes one edit and asks whether the pose may have changed. Taking
// the pose again must then settle the watch, whatever the edit was.
TEST(PoseWatch, ChangedWhenAnythingAlongTheChainOfParentsChanged) {
    struct Case {
        const char* what;
        std::function<void(Transform& leaf, Transform& mid, Transform& root, Transform& other)>
            edit;
        bool changed;
    };
    // The negative zero row matters because -0.0f == 0.0f is true: a plain float comparison would
    // miss the edit, so the stored values must be compared by their bits.
    const Case cases[] = {
        {"nothing", [](Transform&, Transform&, Transform&, Transform&) {}, false},
        {"the same values written back",
         [](Transform& leaf, Transform& mid, Transform&, Transform&) {
             // Writing equal values must not count, so a watch that merely noted writes would fail
             // here.
             leaf.localPosition = leaf.localPosition;
             mid.localRotation = mid.localRotation;
         },
         false},
        {"a sibling chain moved",
         [](Transform&, Transform&, Transform&, Transform& other) { other.localPosition.x += 1; },
         false},
        {"the leaf moved",
         [](Transform& leaf, Transform&, Transform&, Transform&) { leaf.localPosition.y += 0.5f; },
         true},
        {"the middle turned",
         [](Transform&, Transform& mid, Transform&, Transform&) {
             mid.SetLocalEulerAngles({0, 10, 0});
         },
         true},
        {"the root scaled",
         [](Transform&, Transform&, Transform& root, Transform&) { root.localScale.z = 3; }, true},
        {"a zero turned negative",
         [](Transform& leaf, Transform&, Transform&, Transform&) { leaf.localPosition.x = -0.0f; },
         true},
        {"put under another parent",
         [](Transform& leaf, Transform&, Transform&, Transform& other) {
             // False keeps the leaf's local values, so nothing but the changed chain of parents
             // can give this edit away.
             leaf.SetParent(&other, false);
         },
         true},
        {"the middle taken out of the root",
         [](Transform&, Transform& mid, Transform&, Transform&) { mid.SetParent(nullptr, false); },
         true},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps one edit from affecting the next.
        TestWorld t;
        GameObject* root = t.world.CreateObject("Root");
        // The chain runs Root, Mid, Leaf, while Other stands outside it and must not count until
        // the leaf is moved under it.
        GameObject* mid = t.world.CreateObject("Mid", &root->transform());
        GameObject* leaf = t.world.CreateObject("Leaf", &mid->transform());
        GameObject* other = t.world.CreateObject("Other");
        root->transform().localPosition = {4, 0, 2};
        mid->transform().SetLocalEulerAngles({0, 30, 0});
        leaf->transform().localPosition = {0, 1, 0};

        PoseWatch watch;
        // A watch that has taken nothing yet reports a change, so the first look is never skipped.
        EXPECT_TRUE(watch.Changed(leaf->transform())) << "before any look";
        watch.Take(leaf->transform());
        c.edit(leaf->transform(), mid->transform(), root->transform(), other->transform());
        EXPECT_EQ(watch.Changed(leaf->transform()), c.changed) << c.what;
        // Taking replaces the remembered chain and values, so the same edit is reported just once.
        watch.Take(leaf->transform());
        EXPECT_FALSE(watch.Changed(leaf->transform())) << c.what << ", taken again";
    }
}

}  // namespace
}  // namespace seabed::test
