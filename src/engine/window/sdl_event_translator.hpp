#pragma once
// Turns SDL events into WindowEvents: keys by the game's names, the mouse as touch 0, fingers
// as touches 1 and up (normalised coordinates scaled to the window), pads, the accelerometer,
// focus, resize and quit. Keeps only the finger numbering and the window size.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/window/window_event.hpp"

union SDL_Event;

namespace seabed {

class SdlEventTranslator {
public:
    void SetWindowSize(glm::ivec2 size) { windowSize_ = size; }
    // Appends what `event` means to the game (often nothing).
    void Translate(const SDL_Event& event, std::vector<WindowEvent>& out);

private:
    int FingerDown(std::int64_t finger);
    int FingerId(std::int64_t finger) const;
    void FingerUp(std::int64_t finger);

    static constexpr int kMaxFingers = 10;
    struct Finger {
        std::int64_t sdlId = 0;
        int id = 0;  // 0 = slot free
    };
    Finger fingers_[kMaxFingers];
    glm::ivec2 windowSize_{1280, 720};
};

}  // namespace seabed
