/*
 * Packs two images into one and records how to find each in it. The result is as wide as the wider
 * source and as tall as both together, sprites first and font rows after them. The layout is
 * filled from the same sizes, so it fits only the image returned with it.
 */
#include "engine/render/ui_atlas.hpp"

#include <algorithm>
#include <cstring>

#include "engine/render/font_atlas.hpp"
#include "engine/render/sprite_atlas.hpp"

namespace seabed::gfx {

RgbaImage ComposeUiAtlas(const SpriteAtlas& sprites, const FontAtlas& font, UiAtlasLayout& layout) {
    const RgbaImage& s = sprites.image();
    const int fontW = font.loaded() ? font.width() : 0;
    const int fontH = font.loaded() ? font.height() : 0;
    RgbaImage out;
    out.Resize(std::max(s.width, fontW), s.height + fontH);
    const auto stride = static_cast<std::size_t>(out.width) * 4;
    // Copied row by row because the output may be wider than the sprites, so the two strides can
    // differ.
    for (int y = 0; y < s.height; ++y) {
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * stride,
                    s.pixels.data() + static_cast<std::size_t>(y) * s.width * 4,
                    static_cast<std::size_t>(s.width) * 4);
    }
    const std::vector<std::uint8_t>& field = font.pixels();
    for (int y = 0; y < fontH; ++y) {
        std::uint8_t* row = out.pixels.data() + static_cast<std::size_t>(s.height + y) * stride;
        for (int x = 0; x < fontW; ++x) {
            std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = field[static_cast<std::size_t>(y) * fontW + x];
        }
    }
    // With sprites of 512x256 and a font of 256x256 the output is 512x512: spriteScale is (1,
    // 0.5), fontScale (0.5, 0.5) and fontOffset (0, 0.5).
    const auto w = static_cast<float>(out.width), h = static_cast<float>(out.height);
    layout.spriteScale = {static_cast<float>(s.width) / w, static_cast<float>(s.height) / h};
    layout.spriteOffset = {0.0f, 0.0f};
    layout.fontScale = {static_cast<float>(fontW) / w, static_cast<float>(fontH) / h};
    layout.fontOffset = {0.0f, static_cast<float>(s.height) / h};
    return out;
}

}  // namespace seabed::gfx
