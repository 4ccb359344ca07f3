/*
 * Turns key, stick and touch events into state that game code can poll during a frame. BeginFrame
 * clears the one-frame flags and must run before the frame's new events arrive. The first finger
 * down also drives a single pointer, and a release in the same frame as its press waits in a queue
 * until the next BeginFrame.
 */
#include "platform/input.hpp"

#include <algorithm>
#include <string>

namespace seabed {
namespace {
struct KeyNameEntry {
    Key key;
    std::string_view name;
};
constexpr KeyNameEntry kNamed[] = {
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::PageUp, "PageUp"},
    {Key::PageDown, "PageDown"},
    {Key::Space, "Space"},
    {Key::Escape, "Escape"},
    {Key::Return, "Return"},
    {Key::LeftShift, "LeftShift"},
    {Key::RightShift, "RightShift"},
    {Key::LeftControl, "LeftControl"},
    {Key::Tab, "Tab"},
    {Key::Backspace, "Backspace"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
};
}  // namespace

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        // Counts on the letters having consecutive values in Key, as the digits must below.
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= 'a' && c <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'a'));
        if (c >= '0' && c <= '9')
            return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    }
    for (const auto& e : kNamed)
        if (e.name == name) return e.key;
    return std::nullopt;
}

std::string_view KeyName(Key key) {
    static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const int k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Digit9))
        return std::string_view(letters).substr(static_cast<std::size_t>(k - 1), 1);
    for (const auto& e : kNamed)
        if (e.key == key) return e.name;
    return "None";
}

float Input::GetAxis(std::string_view axis) const {
    float v = 0;
    if (axis == "Horizontal") {
        v = (GetKey(Key::Right) || GetKey(Key::D) ? 1.0f : 0.0f) -
            (GetKey(Key::Left) || GetKey(Key::A) ? 1.0f : 0.0f);
        v += stickX_;
    } else if (axis == "Vertical") {
        v = (GetKey(Key::Up) || GetKey(Key::W) ? 1.0f : 0.0f) -
            (GetKey(Key::Down) || GetKey(Key::S) ? 1.0f : 0.0f);
        v += stickY_;
    }
    // Opposite keys cancel out, and key and stick together cannot exceed full deflection: 1 + 0.5
    // gives 1. An unknown axis gives 0.
    return std::clamp(v, -1.0f, 1.0f);
}

void Input::SetAxisValue(std::string_view axis, float value) {
    if (axis == "Horizontal") stickX_ = value;
    if (axis == "Vertical") stickY_ = value;
}

void Input::BeginFrame() {
    // Releases held back from the frame their touch began in land now, as the next frame's.
    pendingScratch_.swap(pendingUps_);
    pendingUps_.clear();
    down_.fill(false);
    up_.fill(false);
    pointerDown_ = pointerUp_ = false;
    // Finished touches are dropped only now, so their last phase stayed visible for a frame.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    // This must follow the loop above: with no touch left in Began, TouchUp ends each one instead
    // of queuing it again.
    for (const PendingUp& up : pendingScratch_) TouchUp(up.id, up.position);
    pendingScratch_.clear();
}

void Input::SetKey(Key k, bool isDown) {
    const std::size_t i = Index(k);
    // Only a change counts, so key repeat does not report a second press. A press and release
    // within one frame sets both flags.
    if (isDown && !held_[i]) down_[i] = true;
    if (!isDown && held_[i]) up_[i] = true;
    held_[i] = isDown;
}

Touch* Input::FindTouch(int id) {
    for (auto& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

void Input::TouchDown(int id, Vec2 pixels) {
    Touch* t = FindTouch(id);
    if (!t) {
        touches_.push_back({});
        t = &touches_.back();
    }
    *t = Touch{id, pixels, Vec2(0), TouchPhase::Began};
    // Later fingers do not take over the pointer while the first one holds it.
    if (pointerId_ < 0) {
        pointerId_ = id;
        pointerHeld_ = pointerDown_ = true;
        pointer_ = pixels;
    }
}

void Input::TouchMove(int id, Vec2 pixels) {
    if (Touch* t = FindTouch(id)) {
        t->deltaPosition += pixels - t->position;
        t->position = pixels;
        // Began is kept despite movement, both for readers and because TouchUp relies on it to
        // spot a short click.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    }
    // With no finger down the pointer still follows, as a hovering mouse does.
    if (id == pointerId_ || pointerId_ < 0) pointer_ = pixels;
}

void Input::TouchUp(int id, Vec2 pixels) {
    if (Touch* t = FindTouch(id); t && t->phase == TouchPhase::Began) {
        // A click shorter than a frame: the frame sees the press, the next one the release.
        t->deltaPosition += pixels - t->position;
        t->position = pixels;
        if (id == pointerId_) pointer_ = pixels;
        pendingUps_.push_back({id, pixels});
        return;
    }
    if (Touch* t = FindTouch(id)) {
        t->deltaPosition += pixels - t->position;
        t->position = pixels;
        t->phase = TouchPhase::Ended;
    }
    // Outside the touch test, so the pointer is let go even if its touch is no longer listed.
    if (id == pointerId_) {
        pointer_ = pixels;
        pointerHeld_ = false;
        pointerUp_ = true;
        pointerId_ = -1;
    }
}

}  // namespace seabed
