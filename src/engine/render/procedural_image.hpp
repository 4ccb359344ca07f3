#pragma once
// Small helpers for images drawn by code: an RGBA8 buffer, value noise, smooth steps. Shared by
// the procedural textures and sprites.
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

namespace seabed::gfx {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom

    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    }
    void Set(int x, int y, const glm::vec4& c);
};

// The next mip level: half the size (at least 1) with each pixel the mean of the 2 x 2 it
// covers; on an odd edge the last row or column counts twice.
void HalveImage(const RgbaImage& source, RgbaImage& half);
// The same for rows of `channels` bytes a pixel (a one-channel field, say); `half` is resized
// to HalfSize(width) x HalfSize(height).
void HalvePixels(const std::uint8_t* source, int width, int height, int channels,
                 std::vector<std::uint8_t>& half);
inline int HalfSize(int size) { return size > 1 ? size / 2 : 1; }

namespace image_math {

float Smooth(float edge0, float edge1, float x);
// Tileable value noise on a `period`-cell lattice, 0..1.
float Noise(float x, float y, int period, std::uint32_t seed);
// Sum of octaves of Noise, still tileable, about 0..1.
float Fractal(float x, float y, int period, int octaves, std::uint32_t seed);

}  // namespace image_math
}  // namespace seabed::gfx
