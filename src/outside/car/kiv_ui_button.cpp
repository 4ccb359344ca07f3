/*
 * Registers one live button per type for the static lookups; a button counts as pressed through
 * its own flag or a touch on its Button.
 */
#include "outside/car/car_package.hpp"
#include "platform/ui.hpp"

namespace seabed {

namespace {
std::size_t Slot(KIV_ButtonType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 5 ? static_cast<std::size_t>(i) : 0;
}
}  // namespace

bool KIV_UIButton::isPressed() const {
    if (pressed) return true;
    const Button* touch = GetComponent<Button>();
    return touch && touch->pressed();
}

KIV_UIButton* KIV_UIButton::Find(KIV_ButtonType type) { return live_[Slot(type)].Get(); }

bool KIV_UIButton::Held(KIV_ButtonType type) {
    const KIV_UIButton* b = Find(type);
    return b && b->isPressed();
}

void KIV_UIButton::OnEnable() { live_[Slot(buttonType)] = this; }

void KIV_UIButton::OnDisable() {
    auto& slot = live_[Slot(buttonType)];
    // Another button of this type may have taken the slot since, and must stay registered.
    if (slot.Get() == this) slot.Reset();
    pressed = false;
}

}  // namespace seabed
