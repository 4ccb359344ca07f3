#pragma once
// DriveHoldButton: an on-screen pedal or steering button that acts while held. A plain Button
// only reports clicks; this one watches the Button on its object and tells the VehicleCamera
// when the finger goes down and when it lifts.
#include "platform/component.hpp"

namespace seabed {

class VehicleCamera;

enum class DriveControl { Forward = 0, Back = 1, Left = 2, Right = 3, HandBrake = 4 };

class DriveHoldButton final : public Component {
public:
    Ref<VehicleCamera> vehicleCamera;
    DriveControl control = DriveControl::Forward;
    float amount = 1;  // pedal or steering amount while held

    void Update() override;
    void OnDisable() override;
    void Press(bool down);

    template <class V>
    void Reflect(V& v) {
        v.field("vehicleCamera", vehicleCamera);
        v.field("control", control);
        v.field("amount", amount);
        v.op("Press", &DriveHoldButton::Press);
    }

private:
    bool held_ = false;
};

}  // namespace seabed
