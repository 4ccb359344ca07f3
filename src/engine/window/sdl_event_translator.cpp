/*
 * Converts one SDL event at a time into at most one WindowEvent appended to the caller's list.
 * Translate picks the case by event type, and whatever the game has no use for returns before the
 * append. Two things are remembered between calls: which small touch number each finger holds,
 * from its first event until it lifts, and the window size that finger positions are scaled by.
 * The size must therefore be set before fingers arrive and is then kept up to date by resize
 * events.
 */
#include "engine/window/sdl_event_translator.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/window/key_names.hpp"

namespace seabed {
namespace {

// A button without a match becomes Other and is still reported, unlike an unknown axis, which is
// dropped.
ControllerButton ButtonOf(std::uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return ControllerButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return ControllerButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return ControllerButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return ControllerButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return ControllerButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return ControllerButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return ControllerButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return ControllerButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return ControllerButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return ControllerButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return ControllerButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return ControllerButton::DpadRight;
        default:
            return ControllerButton::Other;
    }
}

// Returns false and leaves `out` untouched for an axis the game does not know.
bool AxisOf(std::uint8_t axis, ControllerAxis& out) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            out = ControllerAxis::LeftX;
            return true;
        case SDL_CONTROLLER_AXIS_LEFTY:
            out = ControllerAxis::LeftY;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            out = ControllerAxis::RightX;
            return true;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            out = ControllerAxis::RightY;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            out = ControllerAxis::TriggerLeft;
            return true;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            out = ControllerAxis::TriggerRight;
            return true;
        default:
            return false;
    }
}

}  // namespace

// Gives a finger its touch number, or returns the one it already holds, so a repeated down takes
// no second slot. Numbers are reused: with touches 1 and 2 down, lifting 1 makes the next finger
// touch 1 again.
int SdlEventTranslator::FingerDown(std::int64_t finger) {
    if (const int known = FingerId(finger); known != 0) return known;
    // The lowest free number, so a lone finger is always touch 1.
    for (int id = 1; id <= kMaxFingers; ++id) {
        const bool used = std::any_of(std::begin(fingers_), std::end(fingers_),
                                      [id](const Finger& f) { return f.id == id; });
        if (used) continue;
        // A slot's place in the array has nothing to do with the number it holds. There are as
        // many slots as numbers, so an unused number means that a free slot exists too.
        for (Finger& f : fingers_) {
            if (f.id == 0) {
                f = {finger, id};
                return id;
            }
        }
    }
    return 0;  // more fingers than the game follows
}

int SdlEventTranslator::FingerId(std::int64_t finger) const {
    for (const Finger& f : fingers_) {
        // The `id` test matters because a free slot has sdlId 0, which would otherwise match a
        // real finger whose SDL id is 0.
        if (f.id != 0 && f.sdlId == finger) return f.id;
    }
    return 0;
}

void SdlEventTranslator::FingerUp(std::int64_t finger) {
    for (Finger& f : fingers_) {
        if (f.id != 0 && f.sdlId == finger) f = {};
    }
}

void SdlEventTranslator::Translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
    WindowEvent w;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            w.key = KeyName(e.key.keysym.sym);
            // Keys without a name are dropped here, both presses and releases.
            if (w.key.empty()) return;
            w.type = e.type == SDL_KEYDOWN ? WindowEventType::KeyDown : WindowEventType::KeyUp;
            w.repeat = e.key.repeat != 0;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            w.type = e.type == SDL_MOUSEBUTTONDOWN ? WindowEventType::TouchDown
                                                   : WindowEventType::TouchUp;
            w.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is held, so the mouse acts like a finger
            // on the glass and hovering is not reported.
            if (e.motion.which == SDL_TOUCH_MOUSEID || (e.motion.state & SDL_BUTTON_LMASK) == 0) {
                return;
            }
            w.type = WindowEventType::TouchMove;
            w.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // These are touches SDL made up from the mouse, which is already reported by the mouse
            // cases.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const std::int64_t finger = e.tfinger.fingerId;
            if (e.type == SDL_FINGERDOWN) {
                w.type = WindowEventType::TouchDown;
                w.touchId = FingerDown(finger);
            } else {
                // A finger that went down before we looked is followed from here on.
                w.touchId = FingerId(finger);
                if (w.touchId == 0) w.touchId = FingerDown(finger);
                w.type =
                    e.type == SDL_FINGERUP ? WindowEventType::TouchUp : WindowEventType::TouchMove;
                // Freed only after the number has been read, so the TouchUp still carries it. A
                // lift from a finger not seen before takes a number and gives it back at once.
                if (e.type == SDL_FINGERUP) FingerUp(finger);
            }
            // With ten fingers down the next one gets 0, which is the mouse's number, so it must
            // not be passed on.
            if (w.touchId == 0) return;
            // SDL gives finger positions as fractions of the window: x = 0.5 in a window 1280 wide
            // becomes 640. The clamp keeps a touch past the edge on the border.
            w.position = {std::clamp(e.tfinger.x, 0.0f, 1.0f) * static_cast<float>(windowSize_.x),
                          std::clamp(e.tfinger.y, 0.0f, 1.0f) * static_cast<float>(windowSize_.y)};
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (!AxisOf(e.caxis.axis, w.axis)) return;
            w.type = WindowEventType::ControllerAxis;
            // The joystick's instance id, the same number SdlWindow puts into ControllerAdded and
            // ControllerRemoved.
            w.controller = e.caxis.which;
            // SDL's range is lopsided, -32768 to 32767. Dividing by 32767 makes the positive end
            // exactly 1, and the clamp brings -1.00003 back to -1.
            w.value = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            w.type = e.type == SDL_CONTROLLERBUTTONDOWN ? WindowEventType::ControllerButtonDown
                                                        : WindowEventType::ControllerButtonUp;
            w.controller = e.cbutton.which;
            w.button = ButtonOf(e.cbutton.button);
            break;
        case SDL_SENSORUPDATE:
            w.type = WindowEventType::Accelerometer;
            // SDL reports metres per second squared; dividing by standard gravity gives g, the
            // unit the web page's tilt uses too.
            w.acceleration = {e.sensor.data[0] / SDL_STANDARD_GRAVITY,
                              e.sensor.data[1] / SDL_STANDARD_GRAVITY,
                              e.sensor.data[2] / SDL_STANDARD_GRAVITY};
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
#ifdef __EMSCRIPTEN__
                case SDL_WINDOWEVENT_HIDDEN:  // the page's tab went to the background
#endif
                    w.type = WindowEventType::FocusLost;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    w.type = WindowEventType::FocusGained;
                    break;
                // Sent for every change of size, whether by the user or by a call such as the
                // fullscreen switch.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    w.type = WindowEventType::Resized;
                    w.size = {e.window.data1, e.window.data2};
                    // Finger events that follow are scaled to the new size.
                    windowSize_ = w.size;
                    break;
                default:
                    return;
            }
            break;
        // On phones going to the background and coming back arrive as app events; they are
        // reported as the same focus changes a desktop window gives.
        case SDL_APP_WILLENTERBACKGROUND:
            w.type = WindowEventType::FocusLost;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            w.type = WindowEventType::FocusGained;
            break;
        case SDL_QUIT:
            w.type = WindowEventType::Quit;
            break;
        default:
            return;
    }
    out.push_back(w);
}

}  // namespace seabed
