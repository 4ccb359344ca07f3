/*
 * Feeds player input to the VehicleControl on the same object and animates the body with two
 * coroutines. Keys, pad stick and on-screen calls meet in steerInputUser, which Update passes on,
 * while the pedals are written directly when they are called. A hurdle hit at speed starts
 * HurdleSpin, which moves the vehicle itself and makes pedal calls write 0 until it ends.
 */
#include "vehicle/m_vehicle_controller.hpp"

#include <cmath>

#include "platform/game_object.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"
#include "vehicle/vehicle_control.hpp"

namespace seabed {

void M_VehicleController::CarSteer(float amount) {
    steerInputUser = currentSteerInputUser * amount;
}

void M_VehicleController::CarAccelForward(float amount) {
    if (VehicleControl* vc = vehicleControl.Get()) vc->accelFwd = isInCollisionState ? 0 : amount;
}

void M_VehicleController::CarAccelBack(float amount) {
    if (VehicleControl* vc = vehicleControl.Get()) vc->accelBack = isInCollisionState ? 0 : amount;
}

void M_VehicleController::Start() {
    vehicleControl = GetComponent<VehicleControl>();
    m_Transform = &transform();
    // The fallback to the first child comes before Breathing starts, because that coroutine ends
    // for good once it finds no body.
    if (!body && transform().childCount() > 0) body = transform().GetChild(0);
    StartCoroutine(Breathing());
    if (ParticleSystem* coin = coinParticle.Get()) coin->gameObject().SetActive(false);
}

void M_VehicleController::Update() {
    Input& in = world().input();
    // P toggles between two time scales: 1.7 - 1 = 0.7, and 1.7 - 0.7 = 1 again.
    if (in.GetKeyDown(Key::P)) world().time().timeScale = 1.7f - world().time().timeScale;
    if (in.GetKeyDown(Key::Left) || in.GetKeyDown(Key::A)) steerInputUser = -currentSteerInputUser;
    if (in.GetKeyUp(Key::Left) || in.GetKeyUp(Key::A)) steerInputUser = 0;
    if (in.GetKeyDown(Key::Right) || in.GetKeyDown(Key::D)) steerInputUser = currentSteerInputUser;
    if (in.GetKeyUp(Key::Right) || in.GetKeyUp(Key::D)) steerInputUser = 0;
    // A pad's stick steers too; it is what the horizontal axis holds beyond the keys.
    const float keys = (in.GetKey(Key::Right) || in.GetKey(Key::D) ? 1.0f : 0.0f) -
                       (in.GetKey(Key::Left) || in.GetKey(Key::A) ? 1.0f : 0.0f);
    // While the held keys pull to one side, the stick counts as unmoved, so the keys' own share of
    // the axis is not taken for stick movement.
    const float stick = keys == 0 ? in.GetAxis("Horizontal") : lastStick_;
    // A resting stick writes nothing and so does not overwrite steering from the screen. A return
    // to exactly 0 passes even when the change is under 0.01, or a slight steer would stay on.
    if (std::fabs(stick - lastStick_) > 0.01f || (stick == 0 && lastStick_ != 0)) {
        steerInputUser = currentSteerInputUser * stick;
        lastStick_ = stick;
    }
    ReadPedalKeys(in);
    if (VehicleControl* vc = vehicleControl.Get()) vc->steer = steerInputUser;
}

void M_VehicleController::ReadPedalKeys(const Input& in) {
    // W/Up and S/Down (a pad's triggers and A/B arrive as Up and Down) press the pedals the
    // on-screen buttons press; only a change of the keys writes, so a held button is kept.
    const bool gasHeld = in.GetKey(Key::W) || in.GetKey(Key::Up);
    const bool backHeld = in.GetKey(Key::S) || in.GetKey(Key::Down);
    // The held state decides the value, so letting go of W while Up is still down keeps the pedal
    // at 1.
    if (in.GetKeyDown(Key::W) || in.GetKeyDown(Key::Up) || in.GetKeyUp(Key::W) ||
        in.GetKeyUp(Key::Up))
        CarAccelForward(gasHeld ? 1.0f : 0.0f);
    if (in.GetKeyDown(Key::S) || in.GetKeyDown(Key::Down) || in.GetKeyUp(Key::S) ||
        in.GetKeyUp(Key::Down))
        CarAccelBack(backHeld ? -1.0f : 0.0f);
}

void M_VehicleController::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& tag = collision.gameObject->tag;
    if (tag != Road && tag != Grass && tag != Sand && tag != Snow) {
        if (ParticleSystem* sparks = psCollision.Get()) {
            if (collision.contactCount > 0)
                sparks->transform().SetPosition(collision.contacts[0].position);
            sparks->Play();
        }
    }
    VehicleControl* vc = vehicleControl.Get();
    // The speed limit applies to the spin alone; the sparks above play at any speed.
    if (!vc || vc->speed <= 50) return;
    if (tag == LeftHurdle)
        StartCoroutine(HurdleSpin(false));
    else if (tag == RightHurdle)
        StartCoroutine(HurdleSpin(true));
}

void M_VehicleController::OnDisable() {
    if (VehicleControl* vc = vehicleControl.Get()) vc->accel = 0;
}

Routine M_VehicleController::HurdleSpin(bool right) {
    isInCollisionState = true;
    Rigidbody* rb = GetComponent<Rigidbody>();
    // Kinematic for the length of the spin, so the positions set below move the vehicle instead of
    // physics forces.
    if (rb) rb->isKinematic = true;
    Transform* bodyT = body.Get();
    Vec3 angles = bodyT ? bodyT->eulerAngles() : Vec3(0);
    Transform* marker = hitMovePos.Get();
    if (marker) {
        // Parenting lets the target be given in the vehicle's frame, 10 along x to one side and 10
        // along z. Detaching it afterwards with its world pose kept holds it still while the
        // vehicle moves towards it.
        marker->SetParent(&transform(), true);
        marker->localPosition = right ? Vec3(-10, 0, 10) : Vec3(10, 0, 10);
        marker->localRotation = Quat(1, 0, 0, 0);
        marker->SetParent(nullptr, true);
    }
    for (int i = 0; i < 30; ++i) {
        if (Transform* m = hitMovePos.Get()) {
            const Vec3 from = transform().position();
            const Vec3 delta = m->position() - from;
            const float len = glm::length(delta);
            // Each step covers at most 0.7, so 30 steps reach 21, enough for a marker about 14.1
            // away at unit scale. The short case lands exactly on the marker and avoids dividing
            // by a zero length.
            transform().SetPosition(len <= 0.7f ? m->position() : from + delta / len * 0.7f);
        }
        // 30 steps of 12 degrees make one full turn of 360, so the body ends at the heading it
        // began with.
        angles.y += right ? 12.0f : -12.0f;
        if (Transform* b = body.Get()) b->SetEulerAngles(angles);
        co_await WaitForSeconds{waitSpin};
    }
    if (Transform* m = hitMovePos.Get()) m->SetParent(&transform(), true);
    if (Rigidbody* r = GetComponent<Rigidbody>()) r->isKinematic = false;
    isInCollisionState = false;
}

Routine M_VehicleController::Breathing() {
    for (;;) {
        Transform* b = body.Get();
        if (!b) co_return;
        Vec3 scale = b->localScale;
        // Each row is a change per step and a number of steps: 3 up, 6 down and 3 up at 0.005 sum
        // to 0, so the height returns to its start apart from rounding.
        const float steps[3][2] = {{0.005f, 3}, {-0.005f, 6}, {0.005f, 3}};
        for (const auto& part : steps) {
            for (int i = 0; i < static_cast<int>(part[1]); ++i) {
                co_await WaitForSeconds{wait};
                // The body is looked up again after each wait, since it may have gone in the
                // meantime.
                Transform* now = body.Get();
                if (!now) co_return;
                scale.y += part[0];
                now->localScale = scale;
            }
        }
        // A fresh cycle reads the scale again.
    }
}

}  // namespace seabed
