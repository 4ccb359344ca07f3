/*
 * Polls the Button and forwards changes of its state to the camera, with held_ as the last state
 * seen.
 */
#include "vehicle/drive_hold_button.hpp"

#include "platform/game_object.hpp"
#include "platform/ui.hpp"
#include "vehicle/vehicle_camera.hpp"

namespace seabed {

void DriveHoldButton::Press(bool down) {
    // Dropping repeats keeps an idle button from zeroing, frame after frame, what another button
    // has set.
    if (down == held_) return;
    held_ = down;
    VehicleCamera* cam = vehicleCamera.Get();
    if (!cam) return;
    const float value = down ? amount : 0.0f;
    switch (control) {
        case DriveControl::Forward:
            cam->CarAccelForward(value);
            break;
        case DriveControl::Back:
            cam->CarAccelBack(value);
            break;
        // Both sides make the same call, so the direction must come from the sign of amount.
        case DriveControl::Left:
        case DriveControl::Right:
            cam->CarSteer(value);
            break;
        case DriveControl::HandBrake:
            cam->CarHandBrake(down);
            break;
    }
}

void DriveHoldButton::Update() {
    if (Button* b = GetComponent<Button>()) Press(b->pressed());
}

// Releases a held control when the component is disabled.
void DriveHoldButton::OnDisable() { Press(false); }

}  // namespace seabed
