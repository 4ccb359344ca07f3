/*
 * Checks when coroutines and delayed calls wake, and what stops them. Waiter's routines note the
 * unscaled time and frame number at each mark, and the tests advance a world by frames or seconds
 * and compare those notes. The fixture builds one world with one Waiter, whose pointers stay
 * usable only as long as the world keeps the object.
 */
#include <gtest/gtest.h>

#include "engine/core/scheduler.hpp"
#include "test_world.hpp"

namespace seabed::test {
namespace {

// Records the unscaled time at which each of its waits ended.
class Waiter : public Component {
public:
    std::vector<double> wokeAt;
    std::vector<long> wokeFrame;
    Routine WaitScaled(float seconds) {
        co_await WaitForSeconds{seconds};
        Mark();
    }
    Routine WaitUnscaled(float seconds) {
        co_await WaitForSecondsRealtime{seconds};
        Mark();
    }
    Routine Ticks(int n) {
        for (int i = 0; i < n; ++i) {
            Mark();
            co_await NextFrame{};
        }
    }
    Routine Outer(float seconds) {
        // StartCoroutine runs the inner routine up to its first wait and returns a handle, which
        // the outer one then waits on. The inner mark therefore comes first.
        co_await WaitForRoutine{StartCoroutine(WaitScaled(seconds))};
        Mark();
    }
    Routine StopsItself() {
        Mark();
        // Stopping does not cut off the running step: it goes on to the next co_await and is not
        // resumed from there.
        StopAllCoroutines();
        co_await NextFrame{};
        Mark();  // never reached
    }
    void Mark() {
        wokeAt.push_back(world().time().unscaledTime);
        wokeFrame.push_back(world().time().frameCount);
    }
    void Ping() { Mark(); }
    template <class V>
    void Reflect(V& v) {
        // Makes Ping reachable by its name, which Invoke uses below.
        v.op("Ping", &Waiter::Ping);
    }
};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        Register<Waiter>("Waiter");
        object = t.world.CreateObject("W");
        w = object->AddComponent<Waiter>();
    }
    TestWorld t;
    GameObject* object = nullptr;
    Waiter* w = nullptr;
};

TEST_F(Routines, ScaledWaitFollowsTheTimeScale) {
    struct Case {
        float scale;
        double expectedWake;
    };
    // 1 s of game time takes 1 s at scale 1 and 1/0.7 s at 0.7; at 0 it never ends.
    for (const Case c : {Case{1.0f, 1.0}, Case{0.7f, 1.0 / 0.7}}) {
        // Each scale gets its own world, so its clock and time scale start fresh.
        TestWorld tw;
        GameObject* o = tw.world.CreateObject("W");
        auto* waiter = o->AddComponent<Waiter>();
        tw.world.time().timeScale = c.scale;
        const double start = tw.world.time().unscaledTime;
        waiter->StartCoroutine(waiter->WaitScaled(1.0f));
        tw.Seconds(3);
        ASSERT_EQ(waiter->wokeAt.size(), 1u) << "scale " << c.scale;
        // Waits end on frame boundaries, so a wake may come up to one frame of 1/60 s late.
        EXPECT_NEAR(waiter->wokeAt[0] - start, c.expectedWake, 1.0 / 60 + 1e-6) << c.scale;
    }
    t.world.time().timeScale = 0;
    w->StartCoroutine(w->WaitScaled(1.0f));
    t.Seconds(5);
    EXPECT_TRUE(w->wokeAt.empty());
}

TEST_F(Routines, PauseInsideAWaitDelaysItByThePause) {
    w->StartCoroutine(w->WaitScaled(1.0f));
    t.Seconds(0.5);
    t.world.time().timeScale = 0;
    t.Seconds(10);
    EXPECT_TRUE(w->wokeAt.empty());
    t.world.time().timeScale = 1;
    t.Seconds(0.6);
    ASSERT_EQ(w->wokeAt.size(), 1u);
    // Half a second before the pause, 10 s of pause and the remaining half second make 11.0.
    EXPECT_NEAR(w->wokeAt[0], 11.0, 1.0 / 60 + 1e-6);
}

TEST_F(Routines, UnscaledWaitRunsThroughAPause) {
    t.world.time().timeScale = 0;
    w->StartCoroutine(w->WaitUnscaled(1.0f));
    t.Seconds(1.1);
    ASSERT_EQ(w->wokeAt.size(), 1u);
    EXPECT_NEAR(w->wokeAt[0], 1.0, 1.0 / 60 + 1e-6);
}

TEST_F(Routines, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    w->StartCoroutine(w->Ticks(3));
    ASSERT_EQ(w->wokeFrame.size(), 1u) << "the first step runs inside StartCoroutine";
    t.Frames(5);
    // The marks fall in frames 0, 1 and 2. The two further frames add none, because the loop has
    // ended.
    EXPECT_EQ(w->wokeFrame, (std::vector<long>{0, 1, 2}));
}

TEST_F(Routines, StopByHandleByDeactivationAndFromInside) {
    RoutineHandle h = w->StartCoroutine(w->WaitScaled(1.0f));
    EXPECT_TRUE(t.world.scheduler().IsRunning(h));
    w->StopCoroutine(h);
    EXPECT_FALSE(t.world.scheduler().IsRunning(h));

    w->StartCoroutine(w->WaitScaled(1.0f));
    object->SetActive(false);
    // Activating the object again does not bring its stopped routines back, so the full wait
    // passes without a mark.
    object->SetActive(true);
    t.Seconds(2);
    EXPECT_TRUE(w->wokeAt.empty()) << "deactivating the object stops its routines";
    EXPECT_EQ(t.world.scheduler().RunningCount(), 0u);

    w->StartCoroutine(w->StopsItself());
    t.Frames(3);
    EXPECT_EQ(w->wokeAt.size(), 1u);
    EXPECT_EQ(t.world.scheduler().RunningCount(), 0u);

    object->SetActive(false);
    // The returned handle tests as false when nothing was started.
    EXPECT_FALSE(w->StartCoroutine(w->WaitScaled(1.0f))) << "inactive objects run no routines";
}

TEST_F(Routines, DestroyingTheObjectStopsItsRoutines) {
    w->StartCoroutine(w->WaitScaled(0.5f));
    t.world.Destroy(object);
    // Runs past the 0.5 s wait, so a routine that outlived its object would have tried to resume.
    t.Seconds(1);
    EXPECT_EQ(t.world.scheduler().RunningCount(), 0u);
}

TEST_F(Routines, WaitForAnotherRoutine) {
    w->StartCoroutine(w->Outer(1.0f));
    t.Seconds(1.5);
    ASSERT_EQ(w->wokeAt.size(), 2u);
    // The outer routine wakes in the same frame as the inner one ends, or at most one frame later.
    EXPECT_LE(w->wokeAt[1] - w->wokeAt[0], 1.0 / 60 + 1e-6);
}

TEST_F(Routines, DelayedCallByName) {
    w->Invoke("Ping", 0.5f);
    EXPECT_TRUE(w->IsInvoking("Ping"));
    t.Seconds(1);
    ASSERT_EQ(w->wokeAt.size(), 1u);
    EXPECT_NEAR(w->wokeAt[0], 0.5, 1.0 / 60 + 1e-6);
    w->Invoke("Ping", 0.5f);
    // The second call is cancelled before it is due, so the count stays at the one mark from the
    // first.
    w->CancelInvoke();
    t.Seconds(1);
    EXPECT_EQ(w->wokeAt.size(), 1u);
}

}  // namespace
}  // namespace seabed::test
