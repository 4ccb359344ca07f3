/*
 * Assembles pickups from cylinders, frustums and a box, coloured per part and joined into one mesh
 * with Append. Dimensions are fractions of one checked size, so the proportions hold at any scale.
 */
#include "presentation/meshes/pickup_meshes.hpp"

#include <algorithm>
#include <cmath>

#include "presentation/meshes/mesh_ops.hpp"
#include "presentation/meshes/primitives.hpp"

namespace seabed::meshes {

namespace {

float Positive(float v, float fallback) { return std::isfinite(v) && v > 0 ? v : fallback; }

}  // namespace

Mesh MakeCoin(float radius, const Color& gold) {
    // The fallback is applied before the cap, so NaN or infinity gives 0.5 rather than 50.
    radius = std::min(Positive(radius, 0.5f), 50.0f);
    const glm::vec4 g = ToVec4(gold);
    // Brightened channels are held at 1: the default gold's green goes from 0.78 to about 0.87,
    // while its red stays at 1.
    const glm::vec4 face = glm::vec4(glm::min(glm::vec3(g) * 1.12f, glm::vec3(1.0f)), g.a);
    const glm::vec4 rim = glm::vec4(glm::vec3(g) * 0.8f, g.a);
    const float thickness = radius * 0.16f;
    const Vec3 faceForward(90, 0, 0);  // cylinders are built along y
    Mesh coin;
    coin.name = "coin";
    // The rim stands proud of the face: a full-thickness outer disc and a thinner raised
    // emblem in the middle that catches the light.
    Append(coin, MakeCylinder(radius, thickness, 18, true, rim), Pose(Vec3(0), faceForward));
    // Each smaller disc is thicker, so its faces lie in front of the wider one's instead of in the
    // same plane. At radius 0.5 the discs are 0.08, 0.0944 and 0.1072 thick.
    Append(coin, MakeCylinder(radius * 0.78f, thickness * 1.18f, 18, true, g),
           Pose(Vec3(0), faceForward));
    Append(coin, MakeCylinder(radius * 0.34f, thickness * 1.34f, 12, true, face),
           Pose(Vec3(0), faceForward));
    return coin;
}

Mesh MakeNitroCan(float height, const Color& body, const Color& band) {
    height = std::min(Positive(height, 1.0f), 50.0f);
    const float r = height * 0.28f;
    const glm::vec4 metal{0.72f, 0.74f, 0.78f, 1};
    Mesh can;
    can.name = "nitroCan";
    Append(can, MakeCylinder(r, height * 0.7f, 16, true, ToVec4(body)),
           Pose({0, height * 0.4f, 0}));
    // An open tube 3% wider than the body, so its wall stays clear of the body's.
    Append(can, MakeCylinder(r * 1.03f, height * 0.14f, 16, false, ToVec4(band)),
           Pose({0, height * 0.42f, 0}));
    Append(can, MakeFrustum(r * 1.02f, r * 0.95f, height * 0.05f, 16, true, metal),
           Pose({0, height * 0.025f, 0}));
    Append(can, MakeFrustum(r, r * 0.45f, height * 0.15f, 16, true, metal),
           Pose({0, height * 0.825f, 0}));
    Append(can, MakeCylinder(r * 0.2f, height * 0.1f, 8, true, metal),
           Pose({0, height * 0.95f, 0}));
    // The valve handle across the top.
    Append(can, MakeBox({r * 1.1f, height * 0.04f, r * 0.18f}, ToVec4(band)),
           Pose({0, height * 0.99f, 0}));
    return can;
}

}  // namespace seabed::meshes
