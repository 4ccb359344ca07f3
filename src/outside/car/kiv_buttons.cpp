/*
 * Turns key states into writes to each button's `pressed` flag, which KIV_UIButton reads back when
 * the car asks what is held. The flag is written only on a press, a release or a due tap, and
 * keeps its value in the frames between.
 */
#include "outside/car/kiv_buttons.hpp"

#include "platform/world.hpp"

namespace seabed {

void KIVButtons::Update() {
    const Input& in = world().input();
    const double now = world().time().time;
    struct Binding {
        KIV_UIButton* button;
        Key a, b;
    };
    // An entry's position also picks its slot in tapRelease_, so the order must stay fixed while a
    // tap is pending.
    const std::array<Binding, 5> bindings{{{raceButton.Get(), Key::W, Key::Up},
                                           {brakeButton.Get(), Key::S, Key::Down},
                                           {leftButton.Get(), Key::A, Key::Left},
                                           {rightButton.Get(), Key::D, Key::Right},
                                           {nitroButton.Get(), Key::F, Key::F}}};
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const Binding& k = bindings[i];
        if (!k.button) continue;
        const bool held = in.GetKey(k.a) || in.GetKey(k.b);
        // The press check comes first; the release check only runs in frames without a press.
        if (in.GetKeyDown(k.a) || in.GetKeyDown(k.b)) {
            k.button->pressed = true;
            // With tapSeconds at 0.06, a tap at 10.00 s is due at 10.06 and ends in the first
            // frame at or after that.
            tapRelease_[i] = held ? -1.0 : now + tapSeconds;  // down and up inside this frame
        } else if (in.GetKeyUp(k.a) || in.GetKeyUp(k.b)) {
            k.button->pressed = false;
            tapRelease_[i] = -1;
        } else if (tapRelease_[i] >= 0 && now >= tapRelease_[i]) {
            if (!held) k.button->pressed = false;
            tapRelease_[i] = -1;
        }
    }
}

}  // namespace seabed
