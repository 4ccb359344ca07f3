#pragma once
// KIVButtons: lets a keyboard hold the car package's on-screen driving buttons, so car-package
// vehicles drive with W/A/S/D, the arrow keys and F.
#include "platform/car_package.hpp"
#include "platform/component.hpp"

namespace seabed {

class KIVButtons final : public Component {
public:
    Ref<KIV_UIButton> raceButton;
    Ref<KIV_UIButton> brakeButton;
    Ref<KIV_UIButton> leftButton;
    Ref<KIV_UIButton> rightButton;
    Ref<KIV_UIButton> nitroButton;

    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("raceButton", raceButton);
        v.field("brakeButton", brakeButton);
        v.field("leftButton", leftButton);
        v.field("rightButton", rightButton);
        v.field("nitroButton", nitroButton);
    }
};

}  // namespace seabed
