/*
 * Overwrites the previous notice and raises the serial even when the text is the same.
 */
#include "outside/toast/toast_queue.hpp"

#include "platform/log.hpp"

namespace seabed {

void ToastQueue::Show(std::string_view text, float seconds) {
    text_ = std::string(text);
    // Zero or negative durations fall back to kShort.
    seconds_ = seconds > 0 ? seconds : kShort;
    ++serial_;
    log::Info("toast: {}", text_);
}

}  // namespace seabed
