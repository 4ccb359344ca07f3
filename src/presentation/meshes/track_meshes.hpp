#pragma once
// Track furniture: the striped hurdle barrier and the start gate with its two light housings.
// Both stand on the ground at the origin, spanning x.
#include "platform/mesh.hpp"
#include "platform/types.hpp"

namespace seabed::meshes {

Mesh MakeHurdle(float width = 3.0f, float height = 1.0f,
                const Color& stripe = {0.9f, 0.1f, 0.08f, 1},
                const Color& between = {0.95f, 0.95f, 0.95f, 1});
// The light housings hang under the beam left and right of the middle; their lamps are separate
// objects in the template so the session can switch the lamp materials.
Mesh MakeStartGate(float width = 14.0f, float height = 6.0f,
                   const Color& frame = {0.2f, 0.22f, 0.26f, 1},
                   const Color& banner = {1.0f, 0.55f, 0.05f, 1});
// Centre of housing 0 (left) or 1 (right) relative to the gate.
Vec3 StartGateHousingPosition(float width, float height, int index);

}  // namespace seabed::meshes
