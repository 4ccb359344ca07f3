/*
 * Writes the steering pair straight into the KIV_Settings statics and reads it back from there,
 * keeping no copy here.
 */
#include "settings/steering_switches.hpp"

#include "outside/car/car_package.hpp"

namespace seabed {

void SteeringSwitches::Set(bool tilt, bool wheel) {
    KIV_Settings::useTiltSteering = tilt && !wheel;
    KIV_Settings::useSteeringWheel = wheel;
}

bool SteeringSwitches::tilt() { return KIV_Settings::useTiltSteering; }
bool SteeringSwitches::wheel() { return KIV_Settings::useSteeringWheel; }

}  // namespace seabed
