/*
 * Declares a component whose fields fall into three groups: tuning values, references found from
 * the target, and state carried between frames. The button methods change that state or forward to
 * the vehicle, and Update reads it when it places the camera. Reflect exposes the tuning, the
 * state and the button methods by name.
 */
#pragma once
// VehicleCamera: the chase camera of an own-model vehicle and the target of the on-screen
// driving buttons (pedals, steering, hand brake, nitro, police lights, upright-reset). It also
// fills the speed read-out and the nitro bar.
#include <vector>

#include "platform/component.hpp"
#include "platform/physics.hpp"
#include "platform/transform.hpp"
#include "platform/ui.hpp"

namespace seabed {

class VehicleControl;
class M_VehicleController;

// Each widget is checked before use, so any of them may be left empty.
struct CarUIClass {
    Ref<Image> barShiftGUI;
    Ref<Text> nitroText;
    Ref<Text> speedText;
    template <class V>
    void Reflect(V& v) {
        v.field("barShiftGUI", barShiftGUI);
        v.field("nitroText", nitroText);
        v.field("speedText", speedText);
    }
};

class VehicleCamera final : public Component {
public:
    Ref<Transform> target;
    float smooth = 0.3f;
    float distance = 5;
    float height = 1;
    float Angle = 20;
    std::vector<Ref<Transform>> cameraSwitchView;
    CarUIClass CarUI;
    // Smoothing speeds that the angle damping carries from one frame to the next; they are not
    // vehicle speeds.
    float xVelocity = 0;
    float yVelocity = 0;
    // 0 selects the chase view; any other value n selects cameraSwitchView[n - 1].
    int Switch = 0;
    float restTime = 0;
    // These three references are left out of Reflect because Retarget looks them up from target.
    Ref<Rigidbody> myRigidbody;
    Ref<VehicleControl> carScript;
    Ref<M_VehicleController> m_carScript;
    int PLValue = 0;
    bool isShifting = false;
    int nitroCount = 3;

    void CarAccelForward(float amount);
    void CarAccelBack(float amount);
    void CarSteer(float amount);
    void CarHandBrake(bool on);
    void CarShift(bool on);
    void ActiveNitro();
    void DeactiveNitro();
    void RestCar();
    void CameraSwitch();
    void PoliceLightSwitch();
    void Restart();
    // Follows `target`: looks up its model, rules layer and body, and takes its camera posts.
    void Retarget();

    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("target", target);
        v.field("smooth", smooth);
        v.field("distance", distance);
        v.field("height", height);
        v.field("Angle", Angle);
        v.field("cameraSwitchView", cameraSwitchView);
        v.field("CarUI", CarUI);
        v.field("xVelocity", xVelocity);
        v.field("yVelocity", yVelocity);
        v.field("Switch", Switch);
        v.field("restTime", restTime);
        v.field("PLValue", PLValue);
        v.field("isShifting", isShifting);
        v.field("nitroCount", nitroCount);
        v.op("CarAccelForward", &VehicleCamera::CarAccelForward);
        v.op("CarAccelBack", &VehicleCamera::CarAccelBack);
        v.op("CarSteer", &VehicleCamera::CarSteer);
        v.op("CarHandBrake", &VehicleCamera::CarHandBrake);
        v.op("CarShift", &VehicleCamera::CarShift);
        v.op("ActiveNitro", &VehicleCamera::ActiveNitro);
        // ActiveNitro schedules this operation through the string "DeactiveNitro", so a rename has
        // to change both places.
        v.op("DeactiveNitro", &VehicleCamera::DeactiveNitro);
        v.op("RestCar", &VehicleCamera::RestCar);
        v.op("CameraSwitch", &VehicleCamera::CameraSwitch);
        v.op("PoliceLightSwitch", &VehicleCamera::PoliceLightSwitch);
        v.op("Restart", &VehicleCamera::Restart);
    }
};

}  // namespace seabed
