#pragma once
// The toast service: a short text notice on screen that goes away by itself. Every toast is
// also written to the log, so headless runs and tests can see it.
#include <string>
#include <string_view>

#include "platform/log.hpp"
#include "platform/world.hpp"

namespace seabed {

class Toast {
public:
    static constexpr float kShort = 2.0f;
    static constexpr float kLong = 3.5f;

    virtual ~Toast() = default;
    virtual void Show(std::string_view text, float seconds = kShort) = 0;
};

// Shows a toast through the world's toast service; without one the text still reaches the log.
inline void ShowToast(World& world, std::string_view text, float seconds = Toast::kShort) {
    if (Toast* t = world.Service<Toast>())
        t->Show(text, seconds);
    else
        log::Info("toast: {}", text);
}

}  // namespace seabed
