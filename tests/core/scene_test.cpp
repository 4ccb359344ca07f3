/*
 * Exercises scene handling end to end: immediate, deferred and background loads, content errors,
 * template copies and the dump of a world. The tests build their own TestWorld over the fixture
 * assets, and its constructor also empties the shared call log, so hook counts belong to one test.
 * A deferred load or a removal shows up after Frames has stepped the world, which is why checks
 * come in pairs around that call. Keeper carries the one piece of state here that outlives a
 * world, its static instance, and the test using it has to reset that first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/dump.hpp"
#include "presentation/rotator.hpp"
#include "test_world.hpp"

namespace seabed::test {
namespace {

// The pattern of the game's long-lived managers: the first copy stays for the whole run, the
// copies that later scenes bring remove themselves.
class Keeper : public Component {
public:
    // Shared by all worlds in the process, so a test has to clear it before it expects a first
    // copy.
    static inline Ref<Keeper> instance;
    int loads = 0;
    void Awake() override {
        // The first Keeper to wake claims the slot. A later one finds it taken and asks for its
        // own object to be destroyed, leaving instance pointing at the first.
        if (!instance)
            instance = this;
        else
            world().Destroy(&gameObject());
        // Reached on both branches. For the first copy this is what carries it over the scene
        // changes in the test below.
        world().DontDestroyOnLoad(&gameObject());
    }
    template <class V>
    void Reflect(V& v) {
        v.field("loads", loads);
    }
};

TEST(Scenes, LoadAndReloadKeepOnlyTheSurvivors) {
    Register<Keeper>("Keeper");
    TestWorld t;
    // The static may still hold a value from an earlier world; clearing it makes the next Keeper
    // take the first-copy branch.
    Keeper::instance.Reset();
    t.world.LoadSceneNow("lifecycle");
    GameObject* keeper = t.world.CreateObject("Keeper");
    keeper->AddComponent<Keeper>()->loads = 7;
    EXPECT_EQ(t.world.activeSceneName(), "lifecycle");
    EXPECT_EQ(t.world.activeSceneIndex(), 0);

    t.world.LoadScene("second");  // at the end of the frame
    // The request alone changes nothing: the old scene's object is still there until the frame has
    // run.
    EXPECT_NE(t.world.Find("A"), nullptr);
    t.Frames(1);
    EXPECT_EQ(t.world.activeSceneName(), "second");
    EXPECT_EQ(t.world.Find("A"), nullptr);
    EXPECT_NE(t.world.Find("Second"), nullptr);
    ASSERT_TRUE(Keeper::instance);
    // The 7 was set by hand on the first component, so finding it again proves that the same
    // component survived and not a fresh one with 0 loads.
    EXPECT_EQ(Keeper::instance->loads, 7);

    // A copy arriving later removes itself; the first one stays.
    GameObject* copy = t.world.CreateObject("Keeper2");
    copy->AddComponent<Keeper>();
    t.Frames(1);
    EXPECT_EQ(t.world.Find("Keeper2"), nullptr);

    t.world.LoadScene(t.world.activeSceneIndex());  // reload
    t.Frames(1);
    EXPECT_EQ(t.world.activeSceneName(), "second");
    // Compares addresses, so a new object with the same name would not pass.
    EXPECT_EQ(t.world.Find("Keeper"), keeper);
    // Find would return a match even if the reload had left the old object beside the new one, so
    // the objects are counted by name.
    int seconds = 0;
    for (const auto& o : t.world.objects()) seconds += o->name == "Second";
    EXPECT_EQ(seconds, 1);
}

TEST(Scenes, BackgroundLoadReportsProgress) {
    TestWorld t;
    t.world.LoadSceneNow("lifecycle");
    auto op = t.world.LoadSceneAsync("second");
    float last = op->progress;
    int frames = 0;
    // The cap of 10 frames turns a load that stalls into a failed isDone check instead of an
    // endless loop.
    while (!op->isDone && frames < 10) {
        t.Frames(1);
        EXPECT_GE(op->progress, last);
        last = op->progress;
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 1) << "spread over frames so a loading bar can move";
    EXPECT_EQ(t.world.activeSceneName(), "second");
}

TEST(Scenes, BrokenFileNamesTheFileAndTheField) {
    TestWorld t;
    try {
        t.world.LoadSceneNow("broken");
        // Reached when nothing was thrown; FAIL records the failure and leaves the test.
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("broken.json"), std::string::npos) << m;
        // Indices count from 0, so this names the second element of the list. The file, the
        // component type and the element must all be in the message, so that a content author can
        // find the bad value.
        EXPECT_NE(m.find("numbers[1]"), std::string::npos) << m;
        EXPECT_NE(m.find("Recorder"), std::string::npos) << m;
    }
    EXPECT_THROW(t.world.LoadSceneNow("missing"), ContentError);
}

TEST(Templates, InstancesGetTheirOwnInternalReferences) {
    TestWorld t;
    t.world.LoadSceneNow("templates");
    GameObject* nested = t.world.Find("Nested");
    ASSERT_NE(nested, nullptr) << "a scene may place a template";
    EXPECT_NEAR(nested->transform().position().x, 5, 1e-5);

    // The overload with a position places the copy there; the one without, used for b, keeps the
    // position stored in the template.
    GameObject* a = t.world.Instantiate(Prefab{"Pair"}, Vec3(10, 0, 0), Quat(1, 0, 0, 0));
    GameObject* b = t.world.Instantiate(Prefab{"Pair"});
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->transform().position().x, 10, 1e-5);
    EXPECT_NEAR(b->transform().position().y, 2, 1e-5) << "the template's own position";
    auto* ra = a->GetComponent<Recorder>();
    auto* rb = b->GetComponent<Recorder>();
    // References inside a template must be redirected to the copy's own objects. Comparing
    // addresses catches a reference that still leads into the template or into the other copy.
    EXPECT_EQ(ra->buddy.Get(), &a->transform().GetChild(0)->gameObject());
    EXPECT_EQ(rb->peer.Get(), b->transform().GetChild(0)->gameObject().GetComponent<Recorder>());
    // The link also works upwards: the child of a refers back to the root of that same copy.
    EXPECT_EQ(a->transform().GetChild(0)->gameObject().GetComponent<Recorder>()->buddy.Get(), a);
    EXPECT_NE(a->id(), b->id());
    EXPECT_THROW(t.world.Instantiate(Prefab{"NoSuchThing"}), ContentError);
}

// A scene tunes its copy of a template: an entry of a type the template's root has sets fields
// of that component on top of the template's (references into the scene), other entries and
// children are added; a second copy stays as the template made it.
TEST(Templates, InstancesOverrideAndAddComponentsAndChildren) {
    TestWorld t;
    t.world.LoadSceneNow("instance_overrides");
    GameObject* tuned = t.world.Find("Tuned");
    GameObject* plain = t.world.Find("Plain");
    ASSERT_TRUE(tuned && plain);
    // GetComponent returns a single component and would hide a second Recorder, so the whole
    // component list is walked and filtered by type.
    std::vector<Recorder*> recorders;
    for (const auto& c : tuned->components())
        if (auto* r = dynamic_cast<Recorder*>(c.get())) recorders.push_back(r);
    ASSERT_EQ(recorders.size(), 1u) << "the override sets fields, it adds no second Recorder";
    EXPECT_EQ(recorders[0]->label, "T");
    // The override is written in the scene, so its reference can lead to an object outside the
    // template.
    EXPECT_EQ(recorders[0]->buddy.Get(), t.world.Find("Holder"));
    EXPECT_EQ(recorders[0]->peer.Get(),
              tuned->transform().GetChild(0)->gameObject().GetComponent<Recorder>())
        << "fields the override leaves out keep the template's value";
    ASSERT_NE(tuned->GetComponent<Rotator>(), nullptr);
    EXPECT_FLOAT_EQ(tuned->GetComponent<Rotator>()->speed, 2);
    ASSERT_EQ(tuned->transform().childCount(), 2);
    // Child 0 comes from the template, and the child added by the scene follows it at index 1.
    GameObject& extra = tuned->transform().GetChild(1)->gameObject();
    EXPECT_EQ(extra.name, "Extra");
    // An added child can refer to the root of the copy it was added to.
    EXPECT_EQ(extra.GetComponent<Recorder>()->buddy.Get(), tuned);
    // Hooks ran once for each component of the copy, the added ones included.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "T.Awake"), 1);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "X.Awake"), 1);

    EXPECT_EQ(plain->GetComponent<Recorder>()->label, "P");
    EXPECT_EQ(plain->GetComponent<Rotator>(), nullptr);
    EXPECT_EQ(plain->transform().childCount(), 1);

    try {
        t.world.LoadSceneNow("instance_broken");
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("instance_broken.json"), std::string::npos) << m;
        // The misspelled field is reported with its whole path: object name, index and type of the
        // component, then the field. An unknown field is an error and is not skipped.
        EXPECT_NE(m.find("(Tuned).components[0]:Recorder.lable"), std::string::npos) << m;
    }
}

TEST(Reflection, SceneToObjectsToDumpRoundTrip) {
    TestWorld t;
    t.world.LoadSceneNow("templates");
    const Json first = DumpWorld(t.world);
    const auto& holder = first["objects"][0];
    EXPECT_EQ(holder["components"][0]["label"], "H");
    // A reference is dumped as the id of its target, here the first child of the same object.
    EXPECT_EQ(first["objects"][1]["components"][0]["buddy"],
              first["objects"][1]["children"][0]["id"]);

    const auto dir = std::filesystem::temp_directory_path() / "seabed-roundtrip";
    std::filesystem::create_directories(dir / "scenes");
    // The stream is a temporary, so it is closed at the end of the statement and the file is
    // complete before the second world reads it.
    std::ofstream(dir / "scenes" / "build.json") << R"({"scenes": ["again"]})";
    // The dumped objects go back in as scene content unchanged, which holds the dump to the format
    // that the loader reads.
    std::ofstream(dir / "scenes" / "again.json") << Json{{"objects", first["objects"]}}.dump();
    MemoryPreferences prefs;
    World other(prefs, dir.string());
    other.LoadSceneNow("again");
    Json second = DumpWorld(other);
    // The scenes are named differently, "templates" and "again", so the name is evened out before
    // the two dumps are compared as a whole.
    second["scene"] = first["scene"];
    EXPECT_EQ(first, second);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace seabed::test
