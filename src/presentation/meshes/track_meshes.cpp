/*
 * Assembles hurdles and start gates from coloured boxes, each posed relative to an origin on the
 * ground. Sizes are checked first, and the other proportions follow from the resulting width and
 * height. The gate asks StartGateHousingPosition where its housings go, so code placing lamps by
 * the same function agrees with the mesh.
 */
#include "presentation/meshes/track_meshes.hpp"

#include <algorithm>
#include <cmath>

#include "presentation/meshes/mesh_ops.hpp"
#include "presentation/meshes/primitives.hpp"

namespace seabed::meshes {

namespace {

// Infinity takes the fallback like NaN, zero and negatives; only finite values are cut to 200.
float Size(float v, float fallback) {
    return std::isfinite(v) && v > 0 ? std::min(v, 200.0f) : fallback;
}

}  // namespace

Mesh MakeHurdle(float width, float height, const Color& stripe, const Color& between) {
    width = Size(width, 3.0f);
    height = Size(height, 1.0f);
    const glm::vec4 post{0.3f, 0.3f, 0.32f, 1};
    Mesh m;
    m.name = "hurdle";
    // The width limit keeps the posts of a tall, narrow hurdle from filling it: at least 0.8 of
    // the width is left for the boards.
    const float postWidth = std::min(0.12f * height, width * 0.1f);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (width * 0.5f - postWidth * 0.5f);
        Append(m, MakeBox({postWidth, height, postWidth}, post), Pose({x, height * 0.5f, 0}));
        Append(m, MakeBox({postWidth * 2.5f, postWidth * 0.5f, height * 0.6f}, post),
               Pose({x, postWidth * 0.25f, 0}));
    }
    // Two boards of alternating stripes, slanted like the real thing.
    const int stripes = std::clamp(static_cast<int>(std::lround(width / (height * 0.35f))), 3, 15);
    // For a 3 by 1 hurdle the posts are 0.12 wide, leaving 2.76 for 9 stripes of about 0.307 each.
    const float inner = width - postWidth * 2;
    const float stripeWidth = inner / static_cast<float>(stripes);
    for (float y : {height * 0.82f, height * 0.5f}) {
        for (int i = 0; i < stripes; ++i) {
            const float x = -inner * 0.5f + stripeWidth * (static_cast<float>(i) + 0.5f);
            const Color& c = i % 2 == 0 ? stripe : between;
            Append(m, MakeBox({stripeWidth, height * 0.2f, height * 0.06f}, ToVec4(c)),
                   Pose({x, y, 0}));
        }
    }
    return m;
}

// Uses the same fallbacks as MakeStartGate, so bad sizes still give matching positions. Any index
// but 0 means the right side; a 14 by 6 gate gives x of -2.8 or 2.8 and y of 4.8.
Vec3 StartGateHousingPosition(float width, float height, int index) {
    width = Size(width, 14.0f);
    height = Size(height, 6.0f);
    const float side = index == 0 ? -1.0f : 1.0f;
    return {side * width * 0.2f, height * 0.8f, 0};
}

Mesh MakeStartGate(float width, float height, const Color& frame, const Color& banner) {
    width = Size(width, 14.0f);
    height = Size(height, 6.0f);
    const glm::vec4 f = ToVec4(frame);
    const glm::vec4 housing{0.05f, 0.05f, 0.06f, 1};
    Mesh m;
    m.name = "startGate";
    const float pillar = height * 0.12f;
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (width * 0.5f - pillar * 0.5f);
        Append(m, MakeBox({pillar, height, pillar}, f), Pose({x, height * 0.5f, 0}));
        Append(m, MakeBox({pillar * 1.6f, pillar * 0.4f, pillar * 1.6f}, f),
               Pose({x, pillar * 0.2f, 0}));
    }
    // Half the beam's 1.5 pillar thickness below the top, so beam and pillars end level.
    const float beamY = height - pillar * 0.75f;
    Append(m, MakeBox({width, pillar * 1.5f, pillar * 0.8f}, f), Pose({0, beamY, 0}));
    // Chequered banner across the beam's front and back.
    const int squares = 16;
    const float sq = (width - pillar * 2) / squares;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < squares; ++i) {
            const bool dark = (i + row) % 2 == 0;
            const glm::vec4 c = dark ? glm::vec4(0.05f, 0.05f, 0.05f, 1) : ToVec4(banner);
            const float x = -width * 0.5f + pillar + sq * (static_cast<float>(i) + 0.5f);
            const float y = beamY + pillar * 0.35f * (row == 0 ? 1.0f : -1.0f);
            // Slightly deeper than the beam (0.84 against 0.8 of a pillar), so one box shows on
            // both faces without sharing a plane with them.
            Append(m, MakeBox({sq, pillar * 0.7f, pillar * 0.84f}, c), Pose({x, y, 0}));
        }
    for (int i = 0; i < 2; ++i) {
        const Vec3 at = StartGateHousingPosition(width, height, i);
        Append(m, MakeBox({pillar * 2.6f, pillar * 1.1f, pillar * 0.7f}, housing), Pose(at));
        // The hanger runs from the housing's centre to the beam's centre, which buries both its
        // ends.
        Append(m, MakeBox({pillar * 0.2f, beamY - at.y, pillar * 0.2f}, f),
               Pose({at.x, (beamY + at.y) * 0.5f, 0}));
    }
    return m;
}

}  // namespace seabed::meshes
