/*
 * Hands control to one car by index: its VehicleControl is activated, the others are deactivated,
 * and the camera, if there is one, is pointed at it.
 */
#include "vehicle/car_switch.hpp"

#include "platform/game_object.hpp"
#include "vehicle/vehicle_camera.hpp"
#include "vehicle/vehicle_control.hpp"

namespace seabed {

void CarSwitch::Start() {
    // A negative startCar leaves the controls and the camera as the scene set them.
    if (startCar >= 0) CurrentCarActive(startCar);
}

void CarSwitch::CurrentCarActive(int index) {
    VehicleCamera* cam = MyCamera ? MyCamera->gameObject().GetComponent<VehicleCamera>() : nullptr;
    for (std::size_t i = 0; i < Cars.size(); ++i) {
        Transform* car = Cars[i].Get();
        if (!car) continue;
        VehicleControl* vc = car->gameObject().GetComponent<VehicleControl>();
        // An index that matches no car deactivates every VehicleControl found and leaves the
        // camera's target alone.
        if (static_cast<int>(i) == index) {
            if (cam) {
                cam->target = car;
                cam->Switch = 0;
                cam->Retarget();
                if (vc) cam->cameraSwitchView = vc->carSetting.cameraSwitchView;
            }
            if (vc) vc->activeControl = true;
        } else if (vc) {
            vc->activeControl = false;
        }
    }
}

}  // namespace seabed
