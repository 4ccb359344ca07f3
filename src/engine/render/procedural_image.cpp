/*
 * Supplies pixel writing, halving and repeatable noise for images made in code. Fractal adds up
 * octaves of Noise, which blends hashed values at lattice corners using Smooth as its easing
 * curve. The noise keeps no state: the same coordinates, period and seed give the same value, so
 * an image comes out alike each time.
 */
#include "engine/render/procedural_image.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace seabed::gfx {

// The source must not lie inside the output vector, because the resize may move or cut its storage
// before it is read.
void HalvePixels(const std::uint8_t* source, int width, int height, int channels,
                 std::vector<std::uint8_t>& half) {
    const int halfW = HalfSize(width), halfH = HalfSize(height);
    half.resize(static_cast<std::size_t>(halfW) * static_cast<std::size_t>(halfH) *
                static_cast<std::size_t>(channels));
    const auto at = [&](int x, int y) {
        // For a side of one pixel the clamp sends 2x + 1 back to pixel 0, so a 1 x 8 image still
        // averages pairs down its length.
        x = std::min(x, width - 1);
        y = std::min(y, height - 1);
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(channels);
    };
    std::uint8_t* out = half.data();
    for (int y = 0; y < halfH; ++y) {
        for (int x = 0; x < halfW; ++x) {
            const std::size_t a = at(2 * x, 2 * y), b = at(2 * x + 1, 2 * y);
            const std::size_t c = at(2 * x, 2 * y + 1), d = at(2 * x + 1, 2 * y + 1);
            // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11 and 11 sum to 42 and
            // give 11, where plain division gives 10 and would darken each level a little.
            for (int i = 0; i < channels; ++i) {
                *out++ = static_cast<std::uint8_t>(
                    (source[a + i] + source[b + i] + source[c + i] + source[d + i] + 2) / 4);
            }
        }
    }
}

void HalveImage(const RgbaImage& source, RgbaImage& half) {
    HalvePixels(source.pixels.data(), source.width, source.height, 4, half.pixels);
    half.width = HalfSize(source.width);
    half.height = HalfSize(source.height);
}

void RgbaImage::Set(int x, int y, const glm::vec4& c) {
    // Writes outside the image are ignored, so shapes may run over its edges.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) *
                           4;
    for (int i = 0; i < 4; ++i) {
        pixels[at + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(glm::clamp(c[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

namespace image_math {
namespace {

float Hash(int x, int y, std::uint32_t seed) {
    // The arithmetic is unsigned so that overflow wraps by definition; negative coordinates
    // convert the same way.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Only 24 bits are kept because a float holds such integers exactly, which makes the result
    // run from 0 to 1 inclusive.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// In C++ the remainder takes the sign of v, so -1 % 4 is -1; adding the period and reducing again
// gives 3. The period must be positive.
int Wrap(int v, int period) { return ((v % period) + period) % period; }

}  // namespace

float Smooth(float edge0, float edge1, float x) {
    // The edges may be given high to low for a falling step, but must differ. Smooth(0.055, 0.045,
    // 0.05) is halfway, 0.5.
    const float t = glm::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float Noise(float x, float y, int period, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = Smooth(0, 1, x - fx), ty = Smooth(0, 1, y - fy);
    // Both neighbours are wrapped, so the last cell blends towards the first one's corner and the
    // tile has no seam.
    const int x0 = Wrap(ix, period), x1 = Wrap(ix + 1, period);
    const int y0 = Wrap(iy, period), y1 = Wrap(iy + 1, period);
    const float a = Hash(x0, y0, seed), b = Hash(x1, y0, seed);
    const float c = Hash(x0, y1, seed), d = Hash(x1, y1, seed);
    return glm::mix(glm::mix(a, b, tx), glm::mix(c, d, tx), ty);
}

float Fractal(float x, float y, int period, int octaves, std::uint32_t seed) {
    float sum = 0, amplitude = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, period, seed + static_cast<std::uint32_t>(i)) * amplitude;
        total += amplitude;
        x *= 2;
        y *= 2;
        // The period doubles with the coordinates, so each octave still repeats over the same
        // distance.
        period *= 2;
        amplitude *= 0.5f;
    }
    // Dividing by the summed weights, 0.9375 for four octaves, brings the result back to 0..1. At
    // least one octave is needed.
    return sum / total;
}

}  // namespace image_math
}  // namespace seabed::gfx
