/*
 * Checks the helpers between the screen and the game: conversion between the reference layout and
 * the real screen, group switching of objects and touch boxes, touch queries, and numbered
 * screenshots. Apart from the conversion test, each test builds its own world, feeds it touches or
 * keys through its input object and steps it with Frames. Utility keeps its last results in static
 * fields, which outlast a world and pass from one test to the next. The screenshot tests swap the
 * service for a fake that records the requested paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/test_world.hpp"
#include "common/pref_keys.hpp"
#include "platform/camera.hpp"
#include "platform/log.hpp"
#include "platform/screenshot.hpp"
#include "presentation/app_controller_vesk.hpp"
#include "presentation/box_collider_2d.hpp"
#include "presentation/screen_shot_taker.hpp"
#include "presentation/utility.hpp"

namespace seabed::test {
namespace {

// The reference layout is 1280 x 720, so a 1920 x 1080 screen scales by 1.5: 640 becomes 960 and
// 360 becomes 540. The getR calls undo what the getM calls do.
TEST(AppController_Vesk, ConvertsBetweenReferenceLayoutAndScreen) {
    App app;
    app.screenWidth = 1920;
    app.screenHeight = 1080;
    EXPECT_FLOAT_EQ(AppController_Vesk::getMWidth(app, 640), 960);
    EXPECT_FLOAT_EQ(AppController_Vesk::getMHeight(app, 360), 540);
    EXPECT_FLOAT_EQ(AppController_Vesk::getRWidth(app, 960), 640);
    EXPECT_FLOAT_EQ(AppController_Vesk::getRHeight(app, 540), 360);
    app.screenWidth = 0;  // a minimised window must not yield infinities
    EXPECT_TRUE(std::isfinite(AppController_Vesk::getRWidth(app, 10)));
}

TEST(AppController_Vesk, SwitchesObjectsAndTheirTouchBoxes) {
    TestWorld t;
    GameObject* a = t.world.CreateObject("A");
    GameObject* b = t.world.CreateObject("B");
    auto* box = b->AddComponent<BoxCollider2D>();
    GameObject* gone = t.world.CreateObject("Gone");
    const std::vector<Ref<GameObject>> group{a, b, gone};
    // The group still lists this object after it is destroyed and a frame has run, so both
    // switching calls must pass over a dead entry.
    t.world.Destroy(gone);
    t.Frames(1);
    AppController_Vesk::ButtonsOff(group, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The flag is the state to set, whatever the method names suggest: true switches the objects
    // on, false switches the boxes off. The last call leaves the objects themselves active.
    AppController_Vesk::ButtonsOff(group, true);
    AppController_Vesk::CollidersOff(group, false);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(box->enabled());
}

// A 2D screen: a camera 10 units in front of the x-y plane, looking at it along +z.
struct TouchScreen : TestWorld {
    TouchScreen() {
        GameObject* cam = world.CreateObject("Main Camera");
        cam->AddComponent<Camera>();
        cam->transform().SetPosition({0, 0, -10});
        GameObject* b = world.CreateObject("PlayButton");
        button = b->AddComponent<BoxCollider2D>();
        button->size = {4, 4};
        // This static outlives a world, and the two-finger test leaves it false, so each screen
        // starts it from a known value.
        Utility::status = true;
    }
    BoxCollider2D* button = nullptr;
    Vec2 centre{640, 360};  // the middle of the default 1280 x 720 screen
};

TEST(Utility, CentreOfTheScreenIsTheWorldOrigin) {
    TouchScreen t;
    t.world.input().TouchDown(0, t.centre);
    EXPECT_EQ(Utility::getPositionVector2(t.world), Vec2(0, 0));
    // The right edge at mid-height: x must come out positive, while y may miss zero by a rounding
    // error from the projection.
    const Vec2 right = Utility::ScreenToWorld2D(t.world, {1280, 360});
    EXPECT_GT(right.x, 0);
    EXPECT_NEAR(right.y, 0, 1e-4f);
}

TEST(Utility, OneFingerTapOnTheBoxIsAClick) {
    TouchScreen t;
    t.world.input().TouchDown(0, t.centre);
    EXPECT_TRUE(Utility::isTouchedDown(t.world));
    EXPECT_TRUE(Utility::isClicked_2D(t.world, t.button));
    EXPECT_TRUE(Utility::status);
    EXPECT_EQ(Utility::isClicked_2D(t.world), t.button);
    // The mask 1 << 3 is 8 and layer 0 has bit value 1, so they share no bit and the box is
    // ignored.
    EXPECT_FALSE(Utility::isClicked_2D(t.world, t.button, 1 << 3));  // box on layer 0 only
    // The second argument picks the moment: 0 answers in the frame the touch begins, 1 while it is
    // held. An index that does not fit the current moment gives the zero vector. The result is in
    // pixels, not world units.
    EXPECT_EQ(Utility::getPositionVector3(t.world, 0), Vec3(640, 360, 0));
    t.Frames(1);  // held, no longer beginning
    EXPECT_TRUE(Utility::isTouched(t.world));
    EXPECT_FALSE(Utility::isClicked_2D(t.world, t.button));
    EXPECT_EQ(Utility::getPositionVector3(t.world, 0), Vec3(0));
    EXPECT_EQ(Utility::getPositionVector3(t.world, 1), Vec3(640, 360, 0));
    EXPECT_EQ(Utility::getPositionVector3(t.world, 2), Vec3(0));
}

TEST(Utility, TwoFingersAreNeverAClick) {
    TouchScreen t;
    t.world.input().TouchDown(0, t.centre);
    t.world.input().TouchDown(1, {10, 10});
    EXPECT_FALSE(Utility::isClicked_2D(t.world, t.button));
    EXPECT_FALSE(Utility::status);
    EXPECT_EQ(Utility::isClicked_2D(t.world), nullptr);
    EXPECT_FALSE(Utility::isTouched(t.world));
    // Being static, this may hold a value from an earlier test, so it is compared with itself and
    // not with a fixed number.
    const Vec2 before = Utility::vector2D_getPositonVector2;
    EXPECT_EQ(Utility::getPositionVector2(t.world), before);  // keeps the last one-touch value
}

TEST(Utility, PhasesAndPositionsWithoutTouches) {
    TouchScreen t;
    EXPECT_EQ(Utility::touchPosition(t.world), Vec3(0));
    EXPECT_EQ(Utility::getTouched_Phase2D(t.world, 0), TouchPhase::Canceled);
    t.world.input().TouchDown(0, {5, 6});
    EXPECT_EQ(Utility::touchPosition(t.world), Vec3(5, 6, 0));
    EXPECT_EQ(Utility::getTouched_Phase2D(t.world, 0), TouchPhase::Began);
    // The query also stores its answer in the static field, for code that reads the phase later.
    EXPECT_EQ(Utility::touchPhase, TouchPhase::Began);
}

// Records the files asked for instead of reading pixels back.
struct FakeScreenshots : ScreenshotService {
    std::vector<std::pair<std::string, int>> captures;
    bool Capture(const std::string& path, int scale) override {
        captures.emplace_back(path, scale);
        return true;
    }
};

struct Shots : TestWorld {
    Shots() {
        world.app().dataDir = "/data/seabed";
        taker = world.CreateObject("Shots")->AddComponent<ScreenShotTaker>();
    }
    // One frame with the key down and one with it up, so that a second call counts as a new press.
    void PressA() {
        world.input().SetKey(Key::A, true);
        Frames(1);
        world.input().SetKey(Key::A, false);
        Frames(1);
    }
    ScreenShotTaker* taker = nullptr;
};

// The key saves under the current number and then advances: 0.png, 1.png, leaving 2. The control
// advances first, so it goes to 3 and saves 3.png; 2.png is never asked for.
TEST(ScreenShotTaker, KeyAdvancesAfterSavingTheControlBefore) {
    Shots t;
    auto fake = std::make_shared<FakeScreenshots>();
    t.world.AddService<ScreenshotService>(fake);
    t.PressA();
    t.PressA();
    t.taker->TakeScreenShot();
    ASSERT_EQ(fake->captures.size(), 3u);
    EXPECT_EQ(fake->captures[0], (std::pair<std::string, int>{"/data/seabed/0.png", 2}));
    EXPECT_EQ(fake->captures[1].first, "/data/seabed/1.png");
    EXPECT_EQ(fake->captures[2].first, "/data/seabed/3.png");
    EXPECT_EQ(t.prefs.GetInt(keys::ScreenshotNumber), 3);
}

TEST(ScreenShotTaker, ContinuesFromTheStoredNumber) {
    Shots t;
    t.prefs.SetInt(keys::ScreenshotNumber, 7);
    auto fake = std::make_shared<FakeScreenshots>();
    t.world.AddService<ScreenshotService>(fake);
    t.PressA();
    ASSERT_EQ(fake->captures.size(), 1u);
    EXPECT_EQ(fake->captures[0].first, "/data/seabed/7.png");
    EXPECT_EQ(t.prefs.GetInt(keys::ScreenshotNumber), 8);
}

TEST(ScreenShotTaker, WithoutAScreenNothingIsWrittenButNumbersStillMove) {
    Shots t;
    std::vector<std::string> errors;
    log::SetSink([&](log::Level level, std::string_view text) {
        if (level == log::Level::Error) errors.emplace_back(text);
    });
    t.PressA();
    // The sink holds a reference to the local error list, so it must be removed before the test
    // returns.
    log::SetSink({});
    EXPECT_EQ(t.taker->ssNo, 1);
    EXPECT_EQ(t.prefs.GetInt(keys::ScreenshotNumber), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("0.png"), std::string::npos);
}

}  // namespace
}  // namespace seabed::test
