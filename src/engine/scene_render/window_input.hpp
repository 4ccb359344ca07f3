#pragma once
// Feeds the window's events into the game's Input: keys by name, the mouse as touch 0 and
// fingers as further touches (y flipped to the UI's bottom-left origin), game pads mapped onto
// the keys the driving controls read, the accelerometer, and tilt emulated by dragging the
// mouse while the tilt key is held.
#include <array>

#include "engine/window/window_event.hpp"
#include "platform/input.hpp"

namespace seabed {

// Which keys a pad presses. The defaults suit a racing game's keyboard layout.
struct PadBindings {
    Key gas = Key::Up;        // right trigger, A
    Key brake = Key::Down;    // left trigger, B
    Key left = Key::Left;     // left stick past -0.5
    Key right = Key::Right;   // left stick past +0.5
    Key boost = Key::Space;   // X, right shoulder
    Key pause = Key::Escape;  // Start
    Key tilt = Key::T;        // held: the mouse drag tilts the device
};

class WindowInput {
public:
    static constexpr float kTriggerOn = 0.3f;
    static constexpr float kStickOn = 0.5f;

    explicit WindowInput(PadBindings bindings = {}) : bindings_(bindings) {}

    // `pixelScale` maps window coordinates to the drawable's pixels, `heightPx` is the
    // drawable's height (for the flip).
    void Apply(const WindowEvent& e, Input& input, float pixelScale, int heightPx);

private:
    enum Source { KeyboardSrc, PadTriggerSrc, PadButtonSrc, PadStickSrc, kSources };
    void SetHeld(Input& input, Key key, Source source, bool down);
    void Tilt(Input& input, Vec2 windowPos);

    PadBindings bindings_;
    // Per key and source, so a pad letting go does not release a key still held on the
    // keyboard.
    std::array<std::array<bool, kSources>, static_cast<std::size_t>(Key::Count)> held_{};
    Vec2 windowSize_{1280, 720};
    bool tilting_ = false;
};

}  // namespace seabed
