#include "vehicle/kiv_buttons.hpp"

#include "platform/world.hpp"

namespace seabed {

namespace {
// The press check comes first; the release check only runs in frames without a press.
void Drive(const Input& in, KIV_UIButton* button, Key a, Key b) {
    if (!button) return;
    if (in.GetKeyDown(a) || in.GetKeyDown(b))
        button->pressed = true;
    else if (in.GetKeyUp(a) || in.GetKeyUp(b))
        button->pressed = false;
}
}  // namespace

void KIVButtons::Update() {
    const Input& in = world().input();
    Drive(in, raceButton.Get(), Key::W, Key::Up);
    Drive(in, brakeButton.Get(), Key::S, Key::Down);
    Drive(in, leftButton.Get(), Key::A, Key::Left);
    Drive(in, rightButton.Get(), Key::D, Key::Right);
    Drive(in, nitroButton.Get(), Key::F, Key::F);
}

}  // namespace seabed
