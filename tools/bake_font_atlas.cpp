// Bakes the game's distance-field font atlas into a file at build time, so the game reads it at
// start instead of spending a good part of a second baking it:
//   bake_font_atlas REGULAR.ttf BOLD.ttf OUTPUT
// Without the fonts it writes an empty file: the game then bakes (or goes without text) itself.
#include <cstdio>

#include "engine/render/font_atlas.hpp"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bake_font_atlas REGULAR.ttf BOLD.ttf OUTPUT\n");
        return 2;
    }
    seabed::gfx::FontAtlas atlas;
    if (atlas.Load(argv[1], argv[2]) && atlas.SaveBaked(argv[3])) return 0;
    std::FILE* empty = std::fopen(argv[3], "wb");
    if (empty == nullptr) return 1;
    return std::fclose(empty) == 0 ? 0 : 1;
}
