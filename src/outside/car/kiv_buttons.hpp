#pragma once
// KIVButtons: lets a keyboard hold the car package's on-screen driving buttons, so car-package
// vehicles drive with W/A/S/D, the arrow keys and F. A key let go within the frame it went down
// is a tap: its button stays pressed for `tapSeconds`, so the car feels it, and then lets go.
#include <array>

#include "outside/car/car_package.hpp"
#include "platform/component.hpp"

namespace seabed {

class KIVButtons final : public Component {
public:
    Ref<KIV_UIButton> raceButton;
    Ref<KIV_UIButton> brakeButton;
    Ref<KIV_UIButton> leftButton;
    Ref<KIV_UIButton> rightButton;
    Ref<KIV_UIButton> nitroButton;
    float tapSeconds = 0.06f;  // long enough for a few physics steps to see the tap

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("raceButton", raceButton);
        v.field("brakeButton", brakeButton);
        v.field("leftButton", leftButton);
        v.field("rightButton", rightButton);
        v.field("nitroButton", nitroButton);
        v.field("tapSeconds", tapSeconds);
    }

private:
    // Scene time at which a tapped button lets go, per button; negative while none is due.
    std::array<double, 5> tapRelease_{-1, -1, -1, -1, -1};
};

}  // namespace seabed
