#pragma once
// Input and window happenings as plain values, translated from the platform's events so the
// runtime never sees SDL. Positions are window pixels, origin top-left, y down.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace seabed {

enum class WindowEventType : std::uint8_t {
    KeyDown,
    KeyUp,
    TouchDown,  // also the left mouse button, as touch id 0
    TouchMove,
    TouchUp,
    ControllerAxis,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAdded,
    ControllerRemoved,
    Accelerometer,
    FocusLost,  // also the app going to the background on phones
    FocusGained,
    Resized,
    Quit,
};

enum class ControllerAxis : std::uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    TriggerLeft,
    TriggerRight
};

enum class ControllerButton : std::uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Other,
};

struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    // KeyDown/KeyUp: "A".."Z", "0".."9", "Up", "Space", "LeftShift", "F11"... (static text).
    // The phone's back button reads as "Escape".
    std::string_view key;
    bool repeat = false;  // a key held down, repeating
    int touchId = 0;      // 0 the mouse, 1 and up fingers (lowest free number on touch down)
    glm::vec2 position{0.0f};
    int controller = 0;  // which pad (its instance id)
    ControllerAxis axis = ControllerAxis::LeftX;
    float value = 0.0f;  // sticks -1..1 (right, down positive), triggers 0..1
    ControllerButton button = ControllerButton::Other;
    glm::vec3 acceleration{0.0f};  // in g (1 = 9.81 m/s^2), device axes
    glm::ivec2 size{0};            // Resized: the window's new size
};

}  // namespace seabed
