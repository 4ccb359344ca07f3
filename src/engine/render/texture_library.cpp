/*
 * Generates images on the CPU, uploads them with a mip chain built here and hands out GL texture
 * names by string. Get looks in the map first and generates on a miss, so a name is made once and
 * then reused until Clear. The white texture from Init stands in for names that cannot be made, so
 * Init has to run before Get. SetTrilinear and Clear walk the same map and handle white_ apart
 * from it.
 */
#include "engine/render/texture_library.hpp"

#include <cstdint>
#include <vector>

#include "engine/render/procedural_image.hpp"
#include "engine/render/procedural_textures.hpp"
#include "platform/log.hpp"

namespace seabed::gfx {

TextureLibrary::~TextureLibrary() { Clear(); }

void TextureLibrary::Init() {
    if (white_ != 0) return;
    RgbaImage white;
    MakeProceduralTexture("white", white);
    white_ = UploadRgba(white, true);
}

GLuint TextureLibrary::Get(std::string_view name) {
    if (name.empty() || name == "white") return white_;
    if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
    RgbaImage image;
    GLuint texture = white_;
    if (MakeProceduralTexture(name, image)) {
        // The shadow blob is drawn once per quad; everything else tiles. The caustic light map
        // is read on every lit pixel of the sea floor, so it is kept as small as it can be.
        const bool lightMap = name == "causticLight";
        texture = UploadRgba(image, name != "blob", lightMap ? Channels::Red : Channels::Rgba);
        // UploadRgba leaves the new texture bound and trilinear, so the filter can be changed here
        // without another bind. Textures made while trilinear_ is off must follow that mode, since
        // SetTrilinear only reaches those already in the map.
        if (lightMap || !trilinear_)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    } else {
        log::Error("renderer: no texture named \"{}\"; drawn untextured", name);
    }
    // The white fallback is stored too, so an unknown name is tried and logged once and then found
    // like the rest.
    textures_.emplace(std::string(name), texture);
    return texture;
}

void TextureLibrary::SetTrilinear(bool trilinear) {
    if (trilinear == trilinear_) return;
    trilinear_ = trilinear;
    const GLint filter = trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    for (const auto& [name, texture] : textures_) {
        if (name == "causticLight") continue;
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    }
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
}

void TextureLibrary::Clear() {
    for (auto& [name, texture] : textures_) {
        // Entries of unknown names hold white_ itself, which is deleted once, after the loop.
        if (texture != white_) glDeleteTextures(1, &texture);
    }
    textures_.clear();
    if (white_ != 0) glDeleteTextures(1, &white_);
    white_ = 0;
    // Textures uploaded from now on start out trilinear, so the flag has to match or the next
    // SetTrilinear(false) would return early.
    trilinear_ = true;
}

GLuint TextureLibrary::UploadRgba(const RgbaImage& image, bool repeat, Channels channels) {
    if (channels == Channels::Rgba)
        return UploadMipmapped(image.pixels.data(), image.width, image.height, 4, repeat);
    std::vector<std::uint8_t> red(image.pixels.size() / 4);
    // Byte 0 of each four is the red one: pixel 3 is read from byte 12.
    for (std::size_t i = 0; i < red.size(); ++i) red[i] = image.pixels[i * 4];
    return UploadMipmapped(red.data(), image.width, image.height, 1, repeat);
}

GLuint TextureLibrary::UploadMipmapped(const std::uint8_t* pixels, int width, int height,
                                       int channels, bool repeat) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed. Under GL's default alignment of 4, a red level 2 pixels wide would
    // be read with 4 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool red = channels == 1;
    const auto upload = [&](int level, int w, int h, const std::uint8_t* data) {
        glTexImage2D(GL_TEXTURE_2D, level, red ? GL_R8 : GL_RGBA8, w, h, 0, red ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, data);
    };
    upload(0, width, height, pixels);
    // The mip chain is filtered here rather than by glGenerateMipmap: on a software renderer
    // the driver compiles a blit shader for it, a quarter of a second at start.
    std::vector<std::uint8_t> levels[2];
    const std::uint8_t* above = pixels;
    for (int level = 1; width > 1 || height > 1; ++level) {
        // Two buffers take turns so a level never overwrites its source: level 1 goes to
        // levels[1], level 2 reads that and fills levels[0].
        std::vector<std::uint8_t>& next = levels[level % 2];
        HalvePixels(above, width, height, channels, next);
        width = HalfSize(width);
        height = HalfSize(height);
        upload(level, width, height, next.data());
        above = next.data();
    }
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

}  // namespace seabed::gfx
