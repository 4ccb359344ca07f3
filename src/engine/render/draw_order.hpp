#pragma once
// The order the scene's draws go in: each gets a key, and a pass draws them smallest key first.
#include <cstdint>

namespace seabed::gfx {

struct OpaqueDraw {
    bool backdrop = false;  // the mesh surrounds everything else (Mesh::backdrop)
    float radius = 0.0f;    // of the world bounding sphere, metres
    int variant = 0;        // its program, below 256
    std::uint32_t texture = 0;
    bool doubleSided = false;
    float distance = 0.0f;  // from the camera to its origin, metres
};

// Opaque draws go by size first: small things stand on big ones (cars and props on the road,
// the road and verges on the sea floor, all of it in front of the backdrop), so drawing the
// small first lets the depth test reject the covered pixels of the big ones before they are
// shaded. Within a size (doublings from one metre), by program, texture (fewest switches),
// cull mode, then near to far.
std::uint64_t OpaqueDrawKey(const OpaqueDraw& draw);
// Transparent draws go far to near.
std::uint64_t TransparentDrawKey(float distance);

}  // namespace seabed::gfx
