#pragma once
// The sea floor's scenery, each from a seed so a scene can scatter many different ones.
// All stand on the ground at the origin.
#include "platform/mesh.hpp"
#include "platform/types.hpp"

namespace seabed::meshes {

// A faceted, squashed boulder.
Mesh MakeRock(const Vec3& size = {2, 1.2f, 1.6f}, int seed = 1, float roughness = 0.3f,
              const Color& color = {0.42f, 0.38f, 0.34f, 1});
// A branching coral: each branch forks into up to three thinner ones, `depth` levels deep.
Mesh MakeCoral(float height = 1.5f, int seed = 1, int depth = 3,
               const Color& color = {0.95f, 0.42f, 0.45f, 1});
// A clump of tall thin blades, lighter towards their tips, seen from both sides.
Mesh MakeKelp(float height = 4.0f, int blades = 5, int seed = 1,
              const Color& color = {0.18f, 0.5f, 0.2f, 1});
// A sunken boat lying on its side in the sand: hull, deck house and a broken mast.
Mesh MakeWreck(float length = 12.0f, int seed = 1, const Color& color = {0.45f, 0.28f, 0.18f, 1});

}  // namespace seabed::meshes
