/*
 * Registers the component types of the car package, each under a text name spelled exactly like
 * its C++ type. A component added to the package needs its own line here to be registered along
 * with the others.
 */
#include "outside/car/register_car_package.hpp"

#include "outside/car/car_package.hpp"
#include "outside/car/kiv_buttons.hpp"
#include "outside/car/nitro_flame.hpp"
#include "platform/reflect.hpp"

namespace seabed {

void RegisterCarPackageTypes() {
    Register<KIV_CarController>("KIV_CarController");
    Register<KIV_AIController>("KIV_AIController");
    Register<KIV_AIWaypointsContainer>("KIV_AIWaypointsContainer");
    Register<KIV_Camera>("KIV_Camera");
    Register<KIV_UIButton>("KIV_UIButton");
    Register<KIV_SteeringWheel>("KIV_SteeringWheel");
    Register<KIV_Settings>("KIV_Settings");
    Register<KIV_ControlsLayout>("KIV_ControlsLayout");
    Register<KIVButtons>("KIVButtons");
    Register<NitroFlame>("NitroFlame");
}

}  // namespace seabed
