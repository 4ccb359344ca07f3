// Recoverable mistakes: a car that runs off onto the open sea floor, lands on its roof, falls
// below the floor or sits pinned against a barrier with the gas held is put back at its last
// passed checkpoint after a few seconds, so a mistake costs time, never the race.
#include "outside/car/car_package.hpp"
#include "platform/physics.hpp"
#include "platform/world.hpp"
#include "vehicle/vehicle_control.hpp"

namespace seabed {

namespace {
constexpr float kUpsideDown = 0.3f;   // up.y below this is on its side or roof
constexpr float kPinnedSpeed = 1.0f;  // m/s: with the gas held, the car is going nowhere
}  // namespace

void KIV_CarController::WatchForMistakes(float dt) {
    if (!controlEnabled) {
        offTrackFor_ = upsideDownFor_ = pinnedFor_ = 0;
        return;
    }
    const Transform& t = transform();
    if (t.position().y < spawnPosition_.y - fallDepth) {
        PutBackOnTrack();
        return;
    }
    upsideDownFor_ = t.up().y < kUpsideDown ? upsideDownFor_ + dt : 0;
    // Nose to a wall, the gas goes nowhere; reversing out is the way, but a newcomer may not
    // know it.
    pinnedFor_ = throttleInput > 0.5f && speed() < kPinnedSpeed ? pinnedFor_ + dt : 0;

    // Off the track: every wheel that touches anything touches the open floor. The first
    // wheel found on anything else settles it, so a car on the road reads one wheel, not four.
    bool grounded = false, allOnFloor = true;
    if (VehicleControl* v = vehicle_) {
        for (const WheelComponent& w : v->wheels) {
            WheelHit hit;
            if (!w.collider || !w.collider->GetGroundHit(hit)) continue;
            grounded = true;
            if (hit.tag != offTrackTag) {
                allOnFloor = false;
                break;
            }
        }
    }
    offTrackFor_ = grounded && allOnFloor ? offTrackFor_ + dt : 0;

    if (upsideDownFor_ >= upsideDownTime || offTrackFor_ >= offTrackTime ||
        pinnedFor_ >= pinnedTime)
        PutBackOnTrack();
}

}  // namespace seabed
