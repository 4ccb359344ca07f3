#pragma once
// Input state for the current frame: keys (went down, held, went up), touches with phases, the
// primary pointer and the accelerometer. Fed by the window backend or the automation harness.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/types.hpp"

namespace seabed {

enum class Key : int {
    None = 0,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Space,
    Escape,
    Return,
    LeftShift,
    RightShift,
    LeftControl,
    Tab,
    Backspace,
    F11,
    F12,
    Count
};

std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};  // pixels, origin bottom-left as UI expects
    Vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    bool GetKey(Key k) const { return held_[Index(k)]; }
    bool GetKeyDown(Key k) const { return down_[Index(k)]; }
    bool GetKeyUp(Key k) const { return up_[Index(k)]; }
    // Arrow keys and WASD as a -1..1 axis: "Horizontal" or "Vertical".
    float GetAxis(std::string_view axis) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    // The primary pointer: mouse button 0 or the first touch.
    bool GetMouseButton(int button) const { return button == 0 && pointerHeld_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && pointerDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && pointerUp_; }
    Vec2 mousePosition() const { return pointer_; }
    Vec3 acceleration() const { return acceleration_; }
    bool touchSupported() const { return true; }

    // --- fed by the backend ---
    // Clears the went-down/went-up flags, advances touch phases. A touch that went down and up
    // within one frame ends in the next, so a short click is seen as a press and a release.
    void BeginFrame();
    void SetKey(Key k, bool down);
    void SetAxisValue(std::string_view axis, float value);  // game controller sticks
    void TouchDown(int id, Vec2 pixels);
    void TouchMove(int id, Vec2 pixels);
    void TouchUp(int id, Vec2 pixels);
    void SetAcceleration(const Vec3& a) { acceleration_ = a; }

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    Touch* FindTouch(int id);
    struct PendingUp {
        int id;
        Vec2 position;
    };
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    std::vector<Touch> touches_;
    Vec2 pointer_{0};
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    int pointerId_ = -1;
    Vec3 acceleration_{0, 0, -1};  // a phone lying flat, screen up
    float stickX_ = 0, stickY_ = 0;
    std::vector<PendingUp> pendingUps_, pendingScratch_;  // touches released in their first frame
};

}  // namespace seabed
