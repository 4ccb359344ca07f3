#pragma once
// The GLSL of every program, without the #version line (see GlShader). Kept to the subset that
// GLSL 3.30 core and GLSL ES 3.00 share.
#include <string_view>

namespace seabed::gfx::shaders {

// Lit and unlit meshes: sun, point lights, caustics, fog.
extern const std::string_view kSceneVertex;
extern const std::string_view kSceneFragment;
// The open water behind everything, drawn where no mesh wrote depth.
extern const std::string_view kWaterVertex;
extern const std::string_view kWaterFragment;
// This frame's caustics drawn into a tiling texture that the scene program reads once a pixel
// (CausticTile).
extern const std::string_view kCausticTileVertex;
extern const std::string_view kCausticTileFragment;
// Camera-facing particles, premultiplied alpha.
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;
// UI quads and world labels: sprites, distance-field text, rounded rects, radial fills, one
// program per kind (the fragment stage takes UI_KIND).
extern const std::string_view kUiVertex;
extern const std::string_view kUiFragment;

// Point lights the scene program takes; more in a frame are dropped.
inline constexpr int kMaxPointLights = 16;
// Caustics fade out with distance and are gone this far from the camera (metres): items wholly
// beyond it are drawn with a program without them. The scene program gets it as CAUSTIC_REACH.
inline constexpr float kCausticReach = 80.0f;

}  // namespace seabed::gfx::shaders
