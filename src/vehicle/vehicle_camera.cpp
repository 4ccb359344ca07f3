/*
 * Places the camera behind its target or at one of the vehicle's fixed posts, and passes button
 * calls on to the vehicle. Retarget caches the target's components and must run again when the
 * target changes, since Update refreshes just the VehicleControl reference. Pedals and steering go
 * through M_VehicleController, while hand brake and nitro write to VehicleControl directly.
 */
#include "vehicle/vehicle_camera.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"
#include "vehicle/m_vehicle_controller.hpp"
#include "vehicle/police_lights.hpp"
#include "vehicle/vehicle_control.hpp"
#include "vehicle/vehicle_math.hpp"

namespace seabed {

void VehicleCamera::Retarget() {
    Transform* t = target.Get();
    if (!t) return;
    carScript = t->gameObject().GetComponent<VehicleControl>();
    m_carScript = t->gameObject().GetComponent<M_VehicleController>();
    myRigidbody = t->gameObject().GetComponent<Rigidbody>();
    // A target without a VehicleControl leaves the previous list of posts in place.
    if (VehicleControl* vc = carScript.Get()) cameraSwitchView = vc->carSetting.cameraSwitchView;
}

void VehicleCamera::Start() { Retarget(); }

void VehicleCamera::CarAccelForward(float amount) {
    if (M_VehicleController* m = m_carScript.Get()) m->CarAccelForward(amount);
}
void VehicleCamera::CarAccelBack(float amount) {
    if (M_VehicleController* m = m_carScript.Get()) m->CarAccelBack(amount);
}
void VehicleCamera::CarSteer(float amount) {
    if (M_VehicleController* m = m_carScript.Get()) m->CarSteer(amount);
}
void VehicleCamera::CarHandBrake(bool on) {
    if (VehicleControl* vc = carScript.Get()) vc->brake = on;
}
void VehicleCamera::CarShift(bool on) {
    if (VehicleControl* vc = carScript.Get()) vc->shift = on;
}

void VehicleCamera::ActiveNitro() {
    VehicleControl* vc = carScript.Get();
    // Nitro needs a charge left, a speed of at least 50 and no burst already running; the last
    // condition keeps the power bonus from stacking.
    if (isShifting || nitroCount == 0 || !vc || vc->speed < 50) return;
    vc->shift = true;
    for (const auto& ps : vc->carParticles.shiftParticles)
        if (ps) ps->Play();
    vc->carSetting.carPower += 50;
    isShifting = true;
    --nitroCount;
    if (Text* t = CarUI.nitroText.Get()) t->text = std::to_string(nitroCount);
    if (M_VehicleController* m = m_carScript.Get())
        if (m->psNitro) m->psNitro->Play();
    Invoke("DeactiveNitro", 8);
}

void VehicleCamera::DeactiveNitro() {
    VehicleControl* vc = carScript.Get();
    // Cleared before the vehicle check, so a vehicle that has gone does not block later bursts.
    isShifting = false;
    if (!vc) return;
    vc->shift = false;
    for (const auto& ps : vc->carParticles.shiftParticles)
        if (ps) ps->Stop();
    if (M_VehicleController* m = m_carScript.Get())
        if (m->psNitro) m->psNitro->Stop();
    // Takes back exactly what ActiveNitro added, so the two calls must stay paired.
    vc->carSetting.carPower -= 50;
}

void VehicleCamera::RestCar() {
    Transform* t = target.Get();
    // restTime acts as a cooldown: it is set to 2 below and Update counts it down to zero, so
    // repeated presses do not pile up the upward force.
    if (restTime != 0 || !t) return;
    if (Rigidbody* rb = myRigidbody.Get()) rb->AddForce(Vec3(0, 500000, 0));
    t->SetRotation(EulerDegrees({0, transform().eulerAngles().y, 0}));
    restTime = 2;
}

void VehicleCamera::CameraSwitch() {
    ++Switch;
    // 0 is the chase view and 1 to N are the posts, so with three posts the cycle runs 0, 1, 2, 3,
    // 0.
    if (Switch > static_cast<int>(cameraSwitchView.size())) Switch = 0;
}

void VehicleCamera::PoliceLightSwitch() {
    Transform* t = target.Get();
    if (!t) return;
    PoliceLights* lights = t->gameObject().GetComponentInChildren<PoliceLights>();
    if (!lights) return;
    PLValue = PLValue == 0 ? 1 : 0;
    lights->activeLight = PLValue == 1;
}

void VehicleCamera::Restart() { world().LoadScene(world().activeSceneName()); }

void VehicleCamera::Update() {
    Transform* t = target.Get();
    if (!t) return;
    carScript = t->gameObject().GetComponent<VehicleControl>();
    const Input& in = world().input();
    if (in.GetKeyDown(Key::G)) RestCar();
    if (in.GetKeyDown(Key::R)) Restart();
    if (in.GetKeyDown(Key::E)) PoliceLightSwitch();
    const float dt = world().time().deltaTime;
    restTime = vmath::MoveTowards(restTime, 0, dt);

    VehicleControl* vc = carScript.Get();
    const float speed = vc ? vc->speed : 0.0f;
    if (vc) {
        if (Text* s = CarUI.speedText.Get()) s->text = std::to_string(static_cast<int>(speed));
        if (Image* bar = CarUI.barShiftGUI.Get())
            bar->transform().localScale = Vec3(vc->powerShift / 100.0f, 1, 1);
    }
    // The view widens by one degree per 10 units of speed: 150 gives 75 degrees, and the cap of 90
    // is reached at 300.
    if (Camera* cam = GetComponent<Camera>())
        cam->fieldOfView = std::clamp(speed / 10 + 60, 60.0f, 90.0f);
    if (in.GetKeyDown(Key::C)) CameraSwitch();

    if (Switch != 0) {
        // At a post the position is taken over at once while the rotation eases in. The return
        // below skips the chase code even when the post is empty.
        const auto post = static_cast<std::size_t>(Switch - 1);
        if (post < cameraSwitchView.size())
            if (Transform* p = cameraSwitchView[post].Get()) {
                transform().SetPosition(p->position());
                transform().SetRotation(glm::slerp(transform().rotation(), p->rotation(),
                                                   std::clamp(dt * 5, 0.0f, 1.0f)));
            }
        return;
    }
    const Vec3 mine = transform().eulerAngles();
    const Vec3 theirs = t->eulerAngles();
    const float pitch = vmath::SmoothDampAngle(mine.x, theirs.x + Angle, xVelocity, smooth, dt);
    const float yaw = vmath::SmoothDampAngle(mine.y, theirs.y, yVelocity, smooth, dt);
    transform().SetEulerAngles({pitch, yaw, 0});
    // The rotation has to be set first, because forward() reads it to find the point behind the
    // target.
    transform().SetPosition(t->position() + Vec3(0, height, 0) - transform().forward() * distance);
}

}  // namespace seabed
