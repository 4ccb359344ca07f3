/*
 * Paints textures by name from small colour functions of u and v. MakeProceduralTexture finds the
 * function, and Fill runs it once per texel and stores the result through RgbaImage::Set, which
 * clamps to 0..1, so a painter may overshoot slightly. Painters hold no state and draw their
 * randomness from fixed seeds, so a name gives the same picture each time. In noise calls, the
 * cells spanned by u or v should be a whole multiple of the period for that direction to tile.
 */
#include "engine/render/procedural_textures.hpp"

#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace seabed::gfx {
namespace {

using image_math::Fractal;
using image_math::Smooth;
constexpr int kSize = 256;
constexpr float kTau = 6.2831853f;

// Runs `shade` for every texel with u, v in 0..1 (texel centres).
void Fill(RgbaImage& out, int size, const std::function<glm::vec4(float, float)>& shade) {
    // Resizing first matters because Set drops writes outside the current size; the old contents
    // are discarded.
    out.Resize(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampling at centres keeps u strictly between 0 and 1: at size 256 it runs from about
            // 0.002 to 0.998.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            out.Set(x, y, shade(u, v));
        }
    }
}

glm::vec4 Rgb(float r, float g, float b) { return {r, g, b, 1.0f}; }

glm::vec4 Road(float u, float v) {
    const float grain = Fractal(u * 16, v * 16, 16, 4, 11);
    float grey = 0.30f + 0.12f * grain;
    // Edge lines and a dashed centre line; u runs across the road, v along it.
    const float edge = Smooth(0.055f, 0.045f, u) + Smooth(0.945f, 0.955f, u) -
                       Smooth(0.02f, 0.01f, u) - Smooth(0.98f, 0.99f, u);
    // The dash is lit for v from about 0.06 to 0.47 and dark for the rest, so each tile holds one
    // dash and one gap. Each edge line above is a wide step minus a narrower one, which leaves a
    // stripe from about u = 0.015 to 0.05 and its mirror image.
    const float dash = (1.0f - Smooth(0.008f, 0.014f, std::abs(u - 0.5f))) *
                       Smooth(0.05f, 0.07f, v) * Smooth(0.48f, 0.46f, v);
    grey = glm::mix(grey, 0.9f, glm::clamp(edge + dash, 0.0f, 1.0f));
    return Rgb(grey, grey, grey * 1.04f);
}

glm::vec4 Sand(float u, float v) {
    const float n = Fractal(u * 8, v * 8, 8, 5, 21);
    // Twelve whole waves fit along v, so the ripples meet at the tile's edge; the noise bends them
    // by up to 1.6 waves.
    const float ripple = 0.5f + 0.5f * std::sin((v * 12.0f + n * 1.6f) * kTau);
    const float grains = Fractal(u * 64, v * 64, 64, 2, 23);
    // The weights add up to 1, so k stays within 0.78 to 1 and the base colour is the brightest
    // sand.
    const float k = 0.78f + 0.12f * ripple + 0.1f * grains;
    return Rgb(0.86f * k, 0.76f * k, 0.56f * k);
}

glm::vec4 Grass(float u, float v) {
    const float n = Fractal(u * 8, v * 8, 8, 5, 31);
    const float blades = Fractal(u * 64, v * 16, 64, 2, 33);
    const float k = 0.6f + 0.25f * n + 0.2f * blades;
    return Rgb(0.22f * k, 0.55f * k, 0.33f * k);
}

glm::vec4 Snow(float u, float v) {
    const float n = Fractal(u * 8, v * 8, 8, 4, 41);
    // Brightness varies only from 0.88 to 1, and blue is left at full strength for a cold tint.
    const float k = 0.88f + 0.12f * n;
    return Rgb(0.9f * k, 0.95f * k, k);
}

glm::vec4 Rock(float u, float v) {
    const float n = Fractal(u * 4, v * 4, 4, 6, 51);
    // Cracks follow the contour where the noise passes 0.5: full on it, gone 0.03 away. They
    // darken the rock by at most half.
    const float cracks = Smooth(0.03f, 0.0f, std::abs(Fractal(u * 6, v * 6, 6, 3, 53) - 0.5f));
    const float k = (0.45f + 0.4f * n) * (1.0f - 0.5f * cracks);
    return Rgb(0.55f * k, 0.52f * k, 0.48f * k);
}

glm::vec4 Checker(float u, float v) {
    // Four cells each way, an even number, so the colours still alternate across the tile's edge.
    const bool a = (static_cast<int>(u * 4) + static_cast<int>(v * 4)) % 2 == 0;
    return a ? Rgb(0.95f, 0.95f, 0.95f) : Rgb(0.06f, 0.06f, 0.06f);
}

// Chevrons pointing along +v on a clear background; tinted by the material colour.
glm::vec4 Arrows(float u, float v) {
    const float x = std::abs(u - 0.5f);
    // The band's lower edge drops as x grows: it starts at v = 0.62 in the middle and at 0.26 for
    // x = 0.4, which puts the tip towards +v.
    const float s = v - (0.62f - x * 0.9f);
    // The band is about 0.23 deep in v, with soft ends. Only alpha carries the shape; the colour
    // stays white to the edges, so filtering brings in no dark fringe.
    const float band = Smooth(-0.01f, 0.01f, s) * Smooth(0.24f, 0.22f, s);
    const float sides = Smooth(0.46f, 0.44f, x);
    return {1.0f, 1.0f, 1.0f, band * sides};
}

// A bright wandering net on black, for additive light patches.
// The light pattern the scene shader draws on the sea floor: a grid of four by four cells whose
// lines are warped by whole waves of the tile, so it tiles; line^4 in every channel.
glm::vec4 CausticLight(float u, float v) {
    const float x = u * 4.0f, y = v * 4.0f;
    const float wx = x + 0.55f * std::sin(v * kTau + 0.4f);
    const float wy = y + 0.55f * std::sin(u * kTau + 1.9f);
    // Each sine is zero where its warped coordinate is a whole number, so s is the nearness to the
    // closest grid line of either direction, 0 on the line itself.
    const float s =
        std::fmin(std::abs(std::sin(wx * kTau * 0.5f)), std::abs(std::sin(wy * kTau * 0.5f)));
    const float line = 1.0f - s;
    // The fourth power thins the lines: 0.5 falls to about 0.06 while 1 stays 1.
    const float k = line * line * line * line;
    return {k, k, k, 1.0f};
}

glm::vec4 Caustics(float u, float v) {
    float sum = 0.0f;
    for (int layer = 0; layer < 2; ++layer) {
        // Both counts are whole, and the absolute sine repeats once per cell, so each layer closes
        // on itself at the tile's edge. The warps below go through two full waves for the same
        // reason.
        const float f = layer == 0 ? 3.0f : 5.0f;
        const float wu = u * f + 0.18f * std::sin((v * 2.0f + layer * 0.3f) * kTau);
        const float wv = v * f + 0.18f * std::sin((u * 2.0f + layer * 0.7f) * kTau);
        const float su = std::abs(std::sin(wu * kTau * 0.5f));
        const float sv = std::abs(std::sin(wv * kTau * 0.5f));
        const float line = 1.0f - std::fmin(su, sv);
        sum += std::pow(line, 6.0f) * (layer == 0 ? 0.8f : 0.5f);
    }
    // Where the layers' lines cross, the sum can reach 0.8 + 0.5 = 1.3, so it is cut to 1 before
    // tinting.
    const float k = glm::clamp(sum, 0.0f, 1.0f);
    return Rgb(k * 0.85f, k, k);
}

glm::vec4 Metal(float u, float v) {
    // Noise that changes 32 times faster along v than along u is drawn out into streaks running
    // along u. The 64 cells are a multiple of the period 2, so v tiles as well.
    const float streak = Fractal(u * 2, v * 64, 2, 3, 61);
    const float k = 0.62f + 0.2f * streak;
    return Rgb(k, k, k * 1.03f);
}

glm::vec4 Stripes(float u, float v) {
    // Crossing a tile edge changes u + v by 1, two whole stripe periods, so the diagonals join up.
    const float s = std::fmod(u + v, 0.5f);
    const float light = Smooth(0.24f, 0.25f, s) * Smooth(0.5f, 0.49f, s);
    // Cutting the soft steps at 0.5 gives hard edges: light for s between about 0.245 and 0.495,
    // dark elsewhere.
    return light > 0.5f ? Rgb(0.95f, 0.95f, 0.95f) : Rgb(0.12f, 0.12f, 0.12f);
}

// A soft dark disc, clear at the edges, for shadows under cars and props.
glm::vec4 Blob(float u, float v) {
    const float r = glm::length(glm::vec2(u - 0.5f, v - 0.5f)) * 2.0f;
    // The distance is scaled so that r is 1 at the middle of each side. Alpha is full within 0.15
    // and zero from 1 outwards, so the corners are clear too.
    const float a = Smooth(1.0f, 0.15f, r);
    return {0.0f, 0.0f, 0.0f, a * 0.85f};
}

}  // namespace

bool MakeProceduralTexture(std::string_view name, RgbaImage& out) {
    using Shade = glm::vec4 (*)(float, float);
    struct Entry {
        std::string_view name;
        Shade shade;
    };
    static constexpr Entry kTextures[] = {
        {"road", Road},   {"sand", Sand},       {"grass", Grass},   {"snow", Snow},
        {"rock", Rock},   {"checker", Checker}, {"arrows", Arrows}, {"caustics", Caustics},
        {"metal", Metal}, {"stripes", Stripes}, {"blob", Blob},     {"causticLight", CausticLight},
    };
    // One flat colour needs no detail, so 4 x 4 texels are enough.
    if (name == "white") {
        Fill(out, 4, [](float, float) { return glm::vec4(1.0f); });
        return true;
    }
    for (const Entry& e : kTextures) {
        // Names must match exactly, case included. An unknown name leaves the output image as it
        // was.
        if (e.name == name) {
            Fill(out, kSize, e.shade);
            return true;
        }
    }
    return false;
}

}  // namespace seabed::gfx
