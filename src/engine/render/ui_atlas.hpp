#pragma once
// The UI's one texture: the sprites on top, the glyph distance fields (in alpha, colour white)
// below, so any UI quad samples a single atlas. Pure CPU.
#include <glm/vec2.hpp>

#include "engine/render/procedural_image.hpp"

namespace seabed::gfx {

class FontAtlas;
class SpriteAtlas;

// Maps each source atlas's 0..1 coordinates into the combined image.
struct UiAtlasLayout {
    glm::vec2 spriteScale{1.0f};
    glm::vec2 spriteOffset{0.0f};
    glm::vec2 fontScale{1.0f};
    glm::vec2 fontOffset{0.0f};

    glm::vec2 Sprite(const glm::vec2& uv) const { return uv * spriteScale + spriteOffset; }
    glm::vec2 Font(const glm::vec2& uv) const { return uv * fontScale + fontOffset; }
};

// `font` may be unloaded: the image then holds the sprites only.
RgbaImage ComposeUiAtlas(const SpriteAtlas& sprites, const FontAtlas& font, UiAtlasLayout& layout);

}  // namespace seabed::gfx
