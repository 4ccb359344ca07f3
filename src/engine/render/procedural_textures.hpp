#pragma once
// The named surface textures meshes can ask for (see DrawItem::texture), drawn by code so the
// repository carries no image files. All are tileable except "blob".
#include <string_view>

#include "engine/render/procedural_image.hpp"

namespace seabed::gfx {

// Fills `out` with the texture called `name`; false for a name this game does not draw.
bool MakeProceduralTexture(std::string_view name, RgbaImage& out);

}  // namespace seabed::gfx
