#pragma once
// The toast service of this game: keeps the latest notice for whichever ToastPanel the scene
// has, and writes every notice to the log.
#include <cstdint>
#include <string>

#include "platform/toast.hpp"

namespace seabed {

class ToastQueue final : public Toast {
public:
    void Show(std::string_view text, float seconds = kShort) override;

    // The latest notice; `serial` grows with each one, so a panel can tell a new one apart.
    const std::string& text() const { return text_; }
    float seconds() const { return seconds_; }
    std::uint64_t serial() const { return serial_; }

private:
    std::string text_;
    float seconds_ = kShort;
    std::uint64_t serial_ = 0;
};

}  // namespace seabed
