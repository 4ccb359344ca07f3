#pragma once
// The UI's named sprites (see UiCommand::sprite), drawn by code into one RGBA atlas so every
// sprite draws from one texture. Pure CPU: Build returns the image for the renderer to upload,
// and only the regions stay.
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/procedural_image.hpp"

namespace seabed::gfx {

struct SpriteRegion {
    glm::vec2 uv0{0.0f};  // top-left
    glm::vec2 uv1{0.0f};  // bottom-right
};

class SpriteAtlas {
public:
    RgbaImage Build();
    // False for a name without a sprite; `out` is then the plain white region.
    bool Find(std::string_view name, SpriteRegion& out) const;
    // A region of solid white, sampled at its centre so filtering never reaches an edge.
    const SpriteRegion& white() const { return white_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, SpriteRegion, Hash, std::equal_to<>> regions_;
    SpriteRegion white_;
};

}  // namespace seabed::gfx
