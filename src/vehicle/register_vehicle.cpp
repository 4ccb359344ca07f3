/*
 * Binds each vehicle component type to a text name through the platform's Register template, in
 * one call that covers the model, rules layer, camera, controls and effects.
 */
#include "vehicle/register_vehicle.hpp"

#include "platform/reflect.hpp"
#include "vehicle/car_switch.hpp"
#include "vehicle/contact_sparks.hpp"
#include "vehicle/drive_hold_button.hpp"
#include "vehicle/light_animation.hpp"
#include "vehicle/m_vehicle_controller.hpp"
#include "vehicle/police_lights.hpp"
#include "vehicle/skidmarks.hpp"
#include "vehicle/vehicle_camera.hpp"
#include "vehicle/vehicle_control.hpp"
#include "vehicle/vehicle_damage.hpp"

namespace seabed {

void RegisterVehicleTypes() {
    // The strings are separate from the C++ identifiers, so renaming a class leaves its registered
    // name unchanged until the string is edited too.
    Register<VehicleControl>("VehicleControl");
    Register<M_VehicleController>("M_VehicleController");
    Register<VehicleCamera>("VehicleCamera");
    Register<CarSwitch>("CarSwitch");
    Register<Skidmarks>("Skidmarks");
    Register<WheelSkidmarks>("WheelSkidmarks");
    Register<VehicleDamage>("VehicleDamage");
    Register<PoliceLights>("PoliceLights");
    Register<LightAnimation>("LightAnimation");
    Register<DriveHoldButton>("DriveHoldButton");
    Register<ContactSparks>("ContactSparks");
}

}  // namespace seabed
