#pragma once
// The look of a vehicle from a handful of numbers: a faceted body swept from a side profile, a
// cabin of one of a few shapes, lights, bumpers, an optional spoiler, and tyre-and-rim wheels.
// Origin on the ground under the middle of the car, +z forward.
#include "platform/mesh.hpp"
#include "platform/types.hpp"

namespace seabed::meshes {

enum class CabinShape : int { Coupe = 0, Sedan = 1, Van = 2, Roadster = 3, Bubble = 4, Pickup = 5 };

struct VehicleLook {
    float length = 4.0f;
    float width = 1.8f;
    float height = 0.6f;  // the body below the cabin
    CabinShape cabin = CabinShape::Sedan;
    float noseSlope = 0.4f;  // 0 blunt .. 1 long low nose
    float tailSlope = 0.2f;  // 0 square .. 1 fastback
    bool spoiler = false;
    Color color{0.85f, 0.15f, 0.1f, 1};
    Color accentColor{1, 1, 1, 1};  // stripe and spoiler
    float wheelRadius = 0.35f;
    float wheelWidth = 0.26f;
};

// Out-of-range numbers are pulled into ranges that still build a sensible car.
VehicleLook Sanitized(const VehicleLook& look);

Mesh MakeVehicleBody(const VehicleLook& look);
// One wheel centred on the origin, axle along x.
Mesh MakeWheel(float radius, float width, const Color& tyre = {0.08f, 0.08f, 0.09f, 1},
               const Color& rim = {0.75f, 0.77f, 0.8f, 1});
// Centre of wheel 0 front left, 1 front right, 2 rear left, 3 rear right.
Vec3 WheelPosition(const VehicleLook& look, int index);
// Body and its four wheels in one mesh (showroom pieces, parked cars).
Mesh MakeVehicle(const VehicleLook& look);

}  // namespace seabed::meshes
