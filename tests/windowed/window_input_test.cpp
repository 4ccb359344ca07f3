// Window events onto the game's Input: pads press the driving keys without fighting the
// keyboard, touches flip to the UI's bottom-left origin, tilt follows a drag with T held.
#include "engine/scene_render/window_input.hpp"

#include <gtest/gtest.h>

namespace seabed::test {
namespace {

// Feeds hand-made window events to WindowInput and checks the keys, axes, touches and tilt they
// leave in an Input. The helpers below each build one event, setting only the fields its type
// needs. Apply takes the event, the Input to change, the scale from window units to pixels and the
// window height in pixels. The order of events matters, because held keys and the window size
// carry over from one call to the next; each test therefore starts with its own router and Input.
WindowEvent Axis(ControllerAxis axis, float value) {
    WindowEvent e;
    e.type = WindowEventType::ControllerAxis;
    e.axis = axis;
    e.value = value;
    return e;
}
WindowEvent Button(ControllerButton b, bool down) {
    WindowEvent e;
    e.type = down ? WindowEventType::ControllerButtonDown : WindowEventType::ControllerButtonUp;
    e.button = b;
    return e;
}
WindowEvent KeyEvent(std::string_view name, bool down) {
    WindowEvent e;
    e.type = down ? WindowEventType::KeyDown : WindowEventType::KeyUp;
    e.key = name;
    return e;
}
// The position is in window units with y down, before scaling and flipping.
WindowEvent Pointer(WindowEventType type, float x, float y) {
    WindowEvent e;
    e.type = type;
    e.position = {x, y};
    return e;
}

TEST(WindowInput, PadControlsMapToDrivingKeys) {
    struct Case {
        WindowEvent press, release;
        Key key;
    };
    // Several releases stop short of zero: a trigger at 0.1 or a stick at -0.3 must already count
    // as let go.
    const Case cases[] = {
        {Axis(ControllerAxis::TriggerRight, 0.8f), Axis(ControllerAxis::TriggerRight, 0.1f),
         Key::Up},
        {Axis(ControllerAxis::TriggerLeft, 0.5f), Axis(ControllerAxis::TriggerLeft, 0.0f),
         Key::Down},
        {Button(ControllerButton::A, true), Button(ControllerButton::A, false), Key::Up},
        {Button(ControllerButton::B, true), Button(ControllerButton::B, false), Key::Down},
        {Axis(ControllerAxis::LeftX, -0.7f), Axis(ControllerAxis::LeftX, -0.3f), Key::Left},
        {Axis(ControllerAxis::LeftX, 0.9f), Axis(ControllerAxis::LeftX, 0.2f), Key::Right},
        {Button(ControllerButton::X, true), Button(ControllerButton::X, false), Key::F},
        {Button(ControllerButton::RightShoulder, true),
         Button(ControllerButton::RightShoulder, false), Key::F},
        {Button(ControllerButton::Start, true), Button(ControllerButton::Start, false),
         Key::Escape},
    };
    PadBindings pads;
    // The boost key is a binding, and both X and the right shoulder button have to follow it.
    pads.boost = Key::F;
    for (const Case& c : cases) {
        SCOPED_TRACE(KeyName(c.key));
        // A new router and Input for each case, since several controls share a key and one still
        // held from an earlier case would hide a failure.
        WindowInput router(pads);
        Input in;
        router.Apply(c.press, in, 1, 720);
        EXPECT_TRUE(in.GetKey(c.key));
        router.Apply(c.release, in, 1, 720);
        EXPECT_FALSE(in.GetKey(c.key));
    }
}

TEST(WindowInput, StickAlsoSetsTheAxisAndKeyboardOutlastsThePad) {
    WindowInput router;
    Input in;
    // A deflection of 0.3 is enough for the analogue axis but too small to press the arrow key.
    router.Apply(Axis(ControllerAxis::LeftX, 0.3f), in, 1, 720);
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.3f);
    EXPECT_FALSE(in.GetKey(Key::Right));

    router.Apply(KeyEvent("Up", true), in, 1, 720);
    // Up now has two holders, the keyboard and the pad. The key may go up only when the last of
    // them lets go.
    router.Apply(Button(ControllerButton::A, true), in, 1, 720);
    router.Apply(Button(ControllerButton::A, false), in, 1, 720);
    EXPECT_TRUE(in.GetKey(Key::Up));  // still held on the keyboard
    router.Apply(KeyEvent("Up", false), in, 1, 720);
    EXPECT_FALSE(in.GetKey(Key::Up));
}

TEST(WindowInput, MouseIsTouchZeroFlippedAndTiltsWhileTHeld) {
    WindowInput router;
    Input in;
    router.Apply(Pointer(WindowEventType::TouchDown, 100, 20), in, 2, 1440);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 0);
    // (100, 20) times the scale of 2 is (200, 40) in pixels, and flipping y gives 1440 - 40 =
    // 1400.
    EXPECT_EQ(in.GetTouch(0).position, Vec2(200, 1400));
    router.Apply(Pointer(WindowEventType::TouchUp, 100, 20), in, 2, 1440);

    WindowEvent size;
    size.type = WindowEventType::Resized;
    size.size = {1280, 720};
    // The size has to arrive before the move, because tilt is measured against the window. In 1280
    // x 720 the point (1280, 360) is the right edge at half height: full tilt in x, none in y.
    router.Apply(size, in, 1, 720);
    router.Apply(KeyEvent("T", true), in, 1, 720);
    router.Apply(Pointer(WindowEventType::TouchMove, 1280, 360), in, 1, 720);
    EXPECT_NEAR(in.acceleration().x, 1.0f, 1e-5f);
    EXPECT_NEAR(in.acceleration().y, 0.0f, 1e-5f);
    router.Apply(KeyEvent("T", false), in, 1, 720);
    EXPECT_EQ(in.acceleration(), Vec3(0, 0, -1));  // level again
}

}  // namespace
}  // namespace seabed::test
