#pragma once
// What a quality level changes in the picture, and what a frame cost.
#include "engine/render/render_frame.hpp"

namespace seabed::gfx {

struct QualitySettings {
    float resolutionScale = 0.8f;
    float caustics = 1.0f;  // strength, 0 = off
    float shafts = 0.12f;   // light shafts in the open water
    int maxPointLights = 16;
    bool pixelPointLights = false;  // per pixel (sharp) rather than per vertex (cheap)
    // Surface textures blend two mip levels (smooth into the distance) rather than read the
    // nearest one (half the texture work on a software renderer).
    bool trilinear = false;
};
QualitySettings SettingsFor(Quality quality);
// Whether the level draws its 3D scene straight into the window (at full resolution), which
// then needs a depth buffer; the others draw it offscreen and scale it onto the window.
bool SceneDrawnInWindow(Quality quality);

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

}  // namespace seabed::gfx
