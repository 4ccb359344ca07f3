// Translating SDL events and guarding links: pure logic, no display needed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/window/sdl_event_translator.hpp"
#include "engine/window/url_policy.hpp"

namespace seabed {
namespace {

// Feeds hand-made SDL events to the translator and checks the window events that come out, next to
// a table of links that may or may not be opened. Events go through Send, which empties out_
// first, so out_ holds just the output of the latest one. The translator remembers the window size
// and which fingers are down from one call to the next, so the order of calls within a test
// matters.
TEST(UrlPolicy, OnlyWebLinksOpen) {
    struct Case {
        const char* url;
        bool open;
    };
    // The scheme is matched regardless of case, and a host must follow it: two of the refused
    // entries have a web scheme but nothing between the slashes. A space or a line break refuses
    // an otherwise good link, and text without a scheme is refused too.
    const Case cases[] = {
        {"https://example.com/app?id=1", true},
        {"HTTP://example.com", true},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"", false},
        {"example.com", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.open) << c.url;
}

class TranslatorTest : public ::testing::Test {
protected:
    // SDL reports fingers as fractions of the window, so the translator needs a size before it can
    // give pixel positions.
    void SetUp() override { translator_.SetWindowSize({1280, 720}); }
    // The result is returned as a copy and also stays in out_, so a test can check the size of one
    // and then read the other.
    std::vector<WindowEvent> Send(const SDL_Event& e) {
        out_.clear();
        translator_.Translate(e, out_);
        return out_;
    }
    // Coordinates are fractions from 0 to 1. Device 1 stands for a real touch screen;
    // SDL_MOUSE_TOUCHID would mark the touch as made from the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SdlEventTranslator translator_;
    std::vector<WindowEvent> out_;
};

TEST_F(TranslatorTest, KeysCarryTheGameNames) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    // Letters come out in upper case although SDL's key codes for them are lower case. The system
    // back key shares the name "Escape", so both reach the game as the same key.
    const Case cases[] = {{SDLK_a, "A"},
                          {SDLK_z, "Z"},
                          {SDLK_0, "0"},
                          {SDLK_9, "9"},
                          {SDLK_UP, "Up"},
                          {SDLK_PAGEDOWN, "PageDown"},
                          {SDLK_SPACE, "Space"},
                          {SDLK_ESCAPE, "Escape"},
                          {SDLK_AC_BACK, "Escape"},
                          {SDLK_RETURN, "Return"},
                          {SDLK_LSHIFT, "LeftShift"},
                          {SDLK_F11, "F11"}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.key;
        const auto events = Send(e);
        // Fatal, because events[0] is read next.
        ASSERT_EQ(events.size(), 1u) << c.name;
        EXPECT_EQ(events[0].type, WindowEventType::KeyDown);
        EXPECT_EQ(events[0].key, c.name);
    }
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_p;
    ASSERT_EQ(Send(up).size(), 1u);
    EXPECT_EQ(out_[0].type, WindowEventType::KeyUp);
    EXPECT_EQ(out_[0].key, "P");
    // A key without a game name produces no event at all, rather than one with an empty name.
    SDL_Event unnamed{};
    unnamed.type = SDL_KEYDOWN;
    unnamed.key.keysym.sym = SDLK_VOLUMEUP;
    EXPECT_TRUE(Send(unnamed).empty());
}

TEST_F(TranslatorTest, MouseIsTouchZeroOnlyWhileTheLeftButtonIsHeld) {
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 200;
    ASSERT_EQ(Send(down).size(), 1u);
    EXPECT_EQ(out_[0].type, WindowEventType::TouchDown);
    // Number 0 belongs to the mouse; the finger test below starts at 1, so the two cannot be
    // confused.
    EXPECT_EQ(out_[0].touchId, 0);
    EXPECT_EQ(out_[0].position, glm::vec2(100, 200));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    // The left button was pressed above and never released, yet this motion is ignored: what
    // counts is the button mask carried by the motion event, not a remembered press.
    move.motion.state = 0;
    EXPECT_TRUE(Send(move).empty());  // hovering is not a touch
    move.motion.state = SDL_BUTTON_LMASK;
    ASSERT_EQ(Send(move).size(), 1u);
    EXPECT_EQ(out_[0].type, WindowEventType::TouchMove);

    // SDL's mouse copy of a finger would count the touch twice.
    down.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Send(down).empty());
    // Back to an ordinary mouse, so the button is the one reason left for dropping the event.
    down.button.which = 0;
    down.button.button = SDL_BUTTON_RIGHT;
    EXPECT_TRUE(Send(down).empty());
}

TEST_F(TranslatorTest, FingersGetSmallIdsAndPixelPositions) {
    // SDL's finger ids can be any number; they are mapped to small ones from 1 in order of
    // arrival. The position is 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    ASSERT_EQ(Send(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f)).size(), 1u);
    EXPECT_EQ(out_[0].touchId, 1);
    EXPECT_EQ(out_[0].position, glm::vec2(640, 180));
    ASSERT_EQ(Send(Finger(SDL_FINGERDOWN, 77, 1.0f, 1.0f)).size(), 1u);
    EXPECT_EQ(out_[0].touchId, 2);
    EXPECT_EQ(out_[0].position, glm::vec2(1280, 720));
    ASSERT_EQ(Send(Finger(SDL_FINGERMOTION, 9001, 0.1f, 0.1f)).size(), 1u);
    EXPECT_EQ(out_[0].type, WindowEventType::TouchMove);
    EXPECT_EQ(out_[0].touchId, 1);
    // The up event still carries the finger's number, which becomes free only afterwards.
    Send(Finger(SDL_FINGERUP, 9001, 0.1f, 0.1f));
    EXPECT_EQ(out_[0].type, WindowEventType::TouchUp);
    EXPECT_EQ(out_[0].touchId, 1);
    // The freed number is handed out again; the other finger keeps its own.
    EXPECT_EQ(Send(Finger(SDL_FINGERDOWN, 5, 0, 0))[0].touchId, 1);
    EXPECT_EQ(Send(Finger(SDL_FINGERMOTION, 77, 0, 0))[0].touchId, 2);
    // Synthetic touches made from the mouse are dropped.
    SDL_Event copy = Finger(SDL_FINGERDOWN, 3, 0, 0);
    copy.tfinger.touchId = SDL_MOUSE_TOUCHID;
    EXPECT_TRUE(Send(copy).empty());
}

TEST_F(TranslatorTest, PadsSensorsAndWindowChanges) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 3;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    // The largest value an SDL axis can report, which must map to exactly 1.
    axis.caxis.value = 32767;
    ASSERT_EQ(Send(axis).size(), 1u);
    EXPECT_EQ(out_[0].axis, ControllerAxis::TriggerRight);
    EXPECT_FLOAT_EQ(out_[0].value, 1.0f);
    EXPECT_EQ(out_[0].controller, 3);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The negative end reaches one step further than the positive. Dividing by 32767 alone would
    // give about -1.00003, which this comparison would not accept as -1.
    axis.caxis.value = -32768;
    EXPECT_FLOAT_EQ(Send(axis)[0].value, -1.0f);

    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    ASSERT_EQ(Send(button).size(), 1u);
    EXPECT_EQ(out_[0].type, WindowEventType::ControllerButtonDown);
    EXPECT_EQ(out_[0].button, ControllerButton::Start);

    SDL_Event sensor{};
    sensor.type = SDL_SENSORUPDATE;
    // SDL gives acceleration in metres per second squared; the event carries it in multiples of
    // standard gravity, so this reads as -1.
    sensor.sensor.data[1] = -SDL_STANDARD_GRAVITY;
    ASSERT_EQ(Send(sensor).size(), 1u);
    EXPECT_FLOAT_EQ(out_[0].acceleration.y, -1.0f);

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For this window event data1 is the width and data2 the height. The new size is both reported
    // and kept for scaling fingers.
    resize.window.data1 = 640;
    resize.window.data2 = 360;
    ASSERT_EQ(Send(resize).size(), 1u);
    EXPECT_EQ(out_[0].size, glm::ivec2(640, 360));
    // Fingers now scale to the new size.
    EXPECT_EQ(Send(Finger(SDL_FINGERDOWN, 1, 1.0f, 1.0f))[0].position, glm::vec2(640, 360));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(Send(focus)[0].type, WindowEventType::FocusLost);
    // Being sent to the background arrives as the same event as losing focus, so one handler
    // covers both.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(Send(background)[0].type, WindowEventType::FocusLost);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit)[0].type, WindowEventType::Quit);
}

}  // namespace
}  // namespace seabed
