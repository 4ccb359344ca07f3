/*
 * On enabling, shows one steering scheme's controls: tilt hides both buttons and wheel, otherwise
 * the wheel setting picks between them.
 */
#include "outside/car/car_package.hpp"
#include "platform/game_object.hpp"

namespace seabed {

void KIV_ControlsLayout::OnEnable() {
    const bool tilt = KIV_Settings::useTiltSteering;
    const bool wheel = !tilt && KIV_Settings::useSteeringWheel;
    for (auto& b : steeringButtons)
        if (b) b->SetActive(!tilt && !wheel);
    if (steeringWheel) steeringWheel->SetActive(wheel);
}

}  // namespace seabed
