#pragma once
// AIVehicle: the game's own waypoint driver. It steers a VehicleControl in AICar mode at the
// next AINode, with a light throttle, braking in marked turns.
#include "platform/component.hpp"
#include "platform/transform.hpp"
#include "vehicle/ai_driver_inputs.hpp"

namespace seabed {

class VehicleControl;

class AIVehicle final : public AIDriverInputs {
public:
    float steerSpeed = 1.0f;
    float nextNodeDistance = 5.0f;
    Ref<Transform> frontPoint;
    Ref<Transform> currentNode;
    Ref<Transform> nextNode;
    Ref<VehicleControl> vehicleControl;
    bool goNextNode = true;
    float targetAngle = 0;

    void Start() override;
    void Update() override;
    // One driving decision; Update calls it every frame.
    void AICarControl();

    template <class V>
    void Reflect(V& v) {
        v.field("steerSpeed", steerSpeed);
        v.field("nextNodeDistance", nextNodeDistance);
        v.field("frontPoint", frontPoint);
        v.field("currentNode", currentNode);
        v.field("nextNode", nextNode);
        v.field("AIAccel", AIAccel);
        v.field("AISteer", AISteer);
        v.field("AIBrake", AIBrake);
        v.field("vehicleControl", vehicleControl);
        v.field("goNextNode", goNextNode);
        v.field("targetAngle", targetAngle);
    }
};

}  // namespace seabed
