/*
 * Translates window events into calls on Input, merging keyboard and pad into one held state per
 * key. Key-like events pass through SetHeld, which records them by source in held_. Touches are
 * converted to UI pixels, except that touch 0 goes to Tilt while the tilt key is down. Tilt
 * measures against the size from the last Resized event, so that event has to be applied before a
 * drag in a window of another size.
 */
#include "engine/scene_render/window_input.hpp"

#include <algorithm>
#include <cmath>

namespace seabed {

// The key counts as down while any source holds it, and Input hears only of changes: trigger
// values 0.4 then 0.5 cause one SetKey at most. The key indexes held_ unchecked, so it must be
// below Key::Count.
void WindowInput::SetHeld(Input& input, Key key, Source source, bool down) {
    auto& slots = held_[static_cast<std::size_t>(key)];
    slots[source] = down;
    const bool any = std::any_of(slots.begin(), slots.end(), [](bool b) { return b; });
    if (any != input.GetKey(key)) input.SetKey(key, any);
}

void WindowInput::Tilt(Input& input, Vec2 windowPos) {
    // The window's centre is level; its edges are a quarter turn.
    const float x = std::clamp(windowPos.x / std::max(windowSize_.x, 1.0f) * 2 - 1, -1.0f, 1.0f);
    // The lower bound of 1 avoids dividing by zero when the window has no size.
    const float y = std::clamp(1 - windowPos.y / std::max(windowSize_.y, 1.0f) * 2, -1.0f, 1.0f);
    // Completes a unit vector: the centre gives (0, 0, -1), the middle of the right edge x = 1 and
    // z = 0. In a corner 1 - x² - y² is -1, and the max keeps the root from becoming NaN.
    const float z = -std::sqrt(std::max(0.0f, 1 - x * x - y * y));
    input.SetAcceleration({x, y, z});
}

void WindowInput::Apply(const WindowEvent& e, Input& input, float pixelScale, int heightPx) {
    // With pixelScale 2 and heightPx 1440, window point (100, 50) becomes (200, 1340).
    auto toUi = [&](Vec2 p) {
        return Vec2{p.x * pixelScale, static_cast<float>(heightPx) - p.y * pixelScale};
    };
    switch (e.type) {
        case WindowEventType::KeyDown:
        case WindowEventType::KeyUp: {
            // Repeats carry no change of state, as the first KeyDown already set the slot.
            if (e.repeat) return;
            const auto key = KeyFromName(e.key);
            if (!key) return;
            const bool down = e.type == WindowEventType::KeyDown;
            SetHeld(input, *key, KeyboardSrc, down);
            if (*key == bindings_.tilt) {
                tilting_ = down;
                // Back to level, the same vector Tilt gives at the window's centre; otherwise the
                // last tilt would stay in force.
                if (!down) input.SetAcceleration({0, 0, -1});
            }
            return;
        }
        case WindowEventType::TouchDown:
        case WindowEventType::TouchMove:
        case WindowEventType::TouchUp:
            // Position stays in window units here, matching windowSize_, and Input gets no touch
            // from the drag.
            if (tilting_ && e.touchId == 0) {
                Tilt(input, e.position);
                return;
            }
            if (e.type == WindowEventType::TouchDown)
                input.TouchDown(e.touchId, toUi(e.position));
            else if (e.type == WindowEventType::TouchMove)
                input.TouchMove(e.touchId, toUi(e.position));
            else
                input.TouchUp(e.touchId, toUi(e.position));
            return;
        case WindowEventType::ControllerAxis:
            if (e.axis == ControllerAxis::TriggerRight) {
                SetHeld(input, bindings_.gas, PadTriggerSrc, e.value > kTriggerOn);
            } else if (e.axis == ControllerAxis::TriggerLeft) {
                SetHeld(input, bindings_.brake, PadTriggerSrc, e.value > kTriggerOn);
            } else if (e.axis == ControllerAxis::LeftX) {
                input.SetAxisValue("Horizontal", e.value);
                // Both sides are updated on each event, so a jump from -0.8 to 0.8 releases left
                // and presses right at once.
                SetHeld(input, bindings_.left, PadStickSrc, e.value < -kStickOn);
                SetHeld(input, bindings_.right, PadStickSrc, e.value > kStickOn);
            }
            return;
        case WindowEventType::ControllerButtonDown:
        case WindowEventType::ControllerButtonUp: {
            const bool down = e.type == WindowEventType::ControllerButtonDown;
            switch (e.button) {
                case ControllerButton::A:
                    SetHeld(input, bindings_.gas, PadButtonSrc, down);
                    break;
                case ControllerButton::B:
                    SetHeld(input, bindings_.brake, PadButtonSrc, down);
                    break;
                case ControllerButton::X:
                case ControllerButton::RightShoulder:
                    SetHeld(input, bindings_.boost, PadButtonSrc, down);
                    break;
                case ControllerButton::Start:
                    SetHeld(input, bindings_.pause, PadButtonSrc, down);
                    break;
                default:
                    break;
            }
            return;
        }
        case WindowEventType::ControllerRemoved:
            // A pad pulled out mid-press lets go of everything it held.
            for (std::size_t k = 0; k < held_.size(); ++k) {
                // KeyboardSrc is left out, so a key also held on the keyboard stays down.
                for (Source s : {PadTriggerSrc, PadButtonSrc, PadStickSrc})
                    if (held_[k][s]) SetHeld(input, static_cast<Key>(k), s, false);
            }
            // The axis value isn't part of held_ and has to be centred separately.
            input.SetAxisValue("Horizontal", 0);
            return;
        case WindowEventType::Accelerometer:
            input.SetAcceleration(e.acceleration);
            return;
        case WindowEventType::Resized:
            windowSize_ = Vec2(static_cast<float>(e.size.x), static_cast<float>(e.size.y));
            return;
        default:
            return;
    }
}

}  // namespace seabed
