#pragma once
// The game's two faces (regular and bold) baked once into one single-channel distance-field
// atlas, so text stays sharp at every size with one texture. Pure CPU: layout and its tests need
// no GL context; the renderer uploads pixels() once and then releases them. Baking takes a good
// part of a second, so the build bakes it once into a file (tools/bake_font_atlas) that start-up
// only reads.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace seabed::gfx {

// Metrics in em units (multiply by the font size in pixels); y grows downwards from the
// baseline, as on screen.
struct Glyph {
    float advance = 0;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad around the pen position on the baseline
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, 0..1
    int index = 0;                         // the face's glyph index, for kerning
    bool visible = false;                  // false for spaces: advance only
};

class FontAtlas {
public:
    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // Bakes Latin-1 and a few symbols of both faces. A bold face that fails to load falls back
    // to the regular one; false (logged) when the regular face cannot be read.
    // With `bakedPath`, the field and glyphs come from that file when it was baked from these
    // very font files by this version of the baker; otherwise they are baked now.
    bool Load(const std::string& regularPath, const std::string& boldPath,
              const std::string& bakedPath = {});
    // Writes what Load baked, for a later Load to read; false (logged) when it cannot.
    bool SaveBaked(const std::string& path) const;
    // Whether the last Load read a baked file rather than baking.
    bool readBaked() const { return readBaked_; }
    // Where the build leaves the baked atlas: beside the regular face.
    static std::string BakedPathBeside(const std::string& regularPath);
    bool loaded() const { return loaded_; }

    // The glyph for a code point, '?' for one the atlas lacks; nullptr only when not loaded.
    const Glyph* Find(bool bold, std::uint32_t codepoint) const;
    // Extra advance between two glyphs of a face, in em.
    float Kerning(bool bold, const Glyph& left, const Glyph& right) const;
    float ascent(bool bold) const;   // em, positive
    float descent(bool bold) const;  // em, negative
    float lineHeight(bool bold) const;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Frees pixels() once they are on the GPU; layout needs only the glyphs.
    void ReleasePixels() { std::vector<std::uint8_t>().swap(pixels_); }

private:
    struct Face;
    const Face& face(bool bold) const;
    void Bake();
    bool ReadBaked(const std::string& path);
    std::uint64_t FontsKey() const;

    std::unique_ptr<Face> regular_;
    std::unique_ptr<Face> bold_;
    std::uint64_t fontsKey_ = 0;  // of the font files last loaded
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool loaded_ = false;
    bool readBaked_ = false;
};

}  // namespace seabed::gfx
