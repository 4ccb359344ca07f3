#pragma once
// Track pickups: the coin (stands on edge, face towards +z, spun about y) and the nitro can.
#include "platform/mesh.hpp"
#include "platform/types.hpp"

namespace seabed::meshes {

Mesh MakeCoin(float radius = 0.5f, const Color& gold = {1.0f, 0.78f, 0.12f, 1});
Mesh MakeNitroCan(float height = 1.0f, const Color& body = {0.1f, 0.35f, 0.95f, 1},
                  const Color& band = {1.0f, 0.5f, 0.05f, 1});

}  // namespace seabed::meshes
