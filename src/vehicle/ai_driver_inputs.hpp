#pragma once
// The inputs a computer driver hands a VehicleControl in AICar mode: whichever component on the
// vehicle drives it (the waypoint driver, AIVehicle in race/) derives from this, so the vehicle
// model reads its pedals and steering without knowing how they were decided.
#include "platform/component.hpp"

namespace seabed {

class AIDriverInputs : public Component {
public:
    float AIAccel = 0;
    float AISteer = 0;
    bool AIBrake = false;
};

}  // namespace seabed
