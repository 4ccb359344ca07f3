#pragma once
// Things around the track rather than on it: fish and the sky dome.
#include "platform/mesh.hpp"
#include "platform/types.hpp"

namespace seabed::meshes {

// A fish facing +z: a plump body, a forked tail, a dorsal fin, dark eyes, pale belly.
Mesh MakeFish(float length = 0.8f, const Color& color = {1.0f, 0.6f, 0.1f, 1});
// An inverted sphere seen from inside, coloured from deep blue below to light teal above.
Mesh MakeSkyDome(float radius = 400.0f, const Color& bottom = {0.02f, 0.08f, 0.25f, 1},
                 const Color& top = {0.45f, 0.85f, 0.82f, 1});

}  // namespace seabed::meshes
