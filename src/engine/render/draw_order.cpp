/*
 * Packs the sorting rules of a draw into one integer, the weightiest rule in the highest bits, so
 * one comparison applies them all.
 */
#include "engine/render/draw_order.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace seabed::gfx {

std::uint64_t OpaqueDrawKey(const OpaqueDraw& draw) {
    // The cap of 15 keeps the size in bits 48 to 51, below the backdrop bit; a radius of 10 gives
    // 3.
    const float doublings = draw.radius > 1.0f ? std::min(std::log2(draw.radius), 15.0f) : 0.0f;
    const auto size = static_cast<std::uint64_t>(doublings);
    // Steps of 1/16 metre: 2.5 m gives 40.
    const auto depth =
        static_cast<std::uint64_t>(std::clamp(draw.distance * 16.0f, 0.0f, 65535.0f));
    return (static_cast<std::uint64_t>(draw.backdrop) << 52) | (size << 48) |
           (static_cast<std::uint64_t>(draw.variant & 0xFF) << 40) |
           (static_cast<std::uint64_t>(draw.texture & 0xFFFFF) << 20) |
           (static_cast<std::uint64_t>(draw.doubleSided) << 16) | depth;
}

std::uint64_t TransparentDrawKey(float distance) {
    // A positive float's bits grow with it; inverted, the farthest comes first.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &distance, sizeof bits);
    return ~static_cast<std::uint64_t>(bits);
}

}  // namespace seabed::gfx
