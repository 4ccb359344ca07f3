#pragma once
// GL textures of the named procedural surfaces, made on first use and kept for the renderer's
// life, plus the atlases of the UI.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/gl_api.hpp"

namespace seabed::gfx {

struct RgbaImage;

class TextureLibrary {
public:
    TextureLibrary() = default;
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    void Init();
    // The texture called `name`; "" and unknown names (logged once) give plain white.
    GLuint Get(std::string_view name);
    GLuint white() const { return white_; }
    // How the surface textures are filtered between mip levels (the caustic light map always
    // reads the nearest); changes only when asked for another filter than the last.
    void SetTrilinear(bool trilinear);
    void Clear();

    // Mipmapped texture, clamped or repeating, of all four channels or only the red one (a
    // light map a shader reads as .r: a quarter of the memory, and cheaper to filter).
    enum class Channels { Rgba, Red };
    static GLuint UploadRgba(const RgbaImage& image, bool repeat,
                             Channels channels = Channels::Rgba);
    // The same from rows of `channels` (1: red only, or 4) bytes a pixel, top row first.
    static GLuint UploadMipmapped(const std::uint8_t* pixels, int width, int height, int channels,
                                  bool repeat);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, GLuint, Hash, std::equal_to<>> textures_;
    GLuint white_ = 0;
    bool trilinear_ = true;  // how UploadRgba leaves a texture
};

}  // namespace seabed::gfx
