#include "engine/render/font_atlas.hpp"

#include <algorithm>
#include <cstdio>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/log.hpp"

namespace seabed::gfx {
namespace {

// Bake size and distance range: 40 px em with a 6 px field is sharp from small HUD digits up
// to double-size screenshots of the title text.
constexpr float kBakeEm = 40.0f;
constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kAtlasWidth = 1024;

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    out.clear();
    unsigned char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        out.insert(out.end(), buffer, buffer + got);
    }
    std::fclose(file);
    return !out.empty();
}

void AddRange(std::vector<std::uint32_t>& out, std::uint32_t first, std::uint32_t last) {
    for (std::uint32_t c = first; c <= last; ++c) out.push_back(c);
}

std::vector<std::uint32_t> BakedCodepoints() {
    std::vector<std::uint32_t> cps;
    AddRange(cps, 32, 126);
    AddRange(cps, 160, 255);
    // Punctuation and symbols the menus use: dashes, quotes, bullet, ellipsis, euro, arrows,
    // star, check and cross marks.
    for (std::uint32_t c :
         {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2190u,
          0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2606u, 0x2713u, 0x2717u, 0xFFFDu}) {
        cps.push_back(c);
    }
    return cps;
}

}  // namespace

struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 1.0f;  // font units -> bake pixels
    float ascent = 0.8f, descent = -0.2f, lineGap = 0.0f;
    std::array<int, 256> latin{};  // code point -> glyphs index, -1 when absent
    std::unordered_map<std::uint32_t, int> others;
    std::vector<Glyph> glyphs;
    int fallback = -1;
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath) {
    loaded_ = false;
    auto loadFace = [](const std::string& path, std::unique_ptr<Face>& face) {
        face = std::make_unique<Face>();
        if (!ReadFile(path, face->data) ||
            stbtt_InitFont(&face->info, face->data.data(),
                           stbtt_GetFontOffsetForIndex(face->data.data(), 0)) == 0) {
            face.reset();
            return false;
        }
        face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, kBakeEm);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
        const float toEm = face->emScale / kBakeEm;
        face->ascent = static_cast<float>(ascent) * toEm;
        face->descent = static_cast<float>(descent) * toEm;
        face->lineGap = static_cast<float>(gap) * toEm;
        face->latin.fill(-1);
        return true;
    };
    if (!loadFace(regularPath, regular_)) {
        log::Error("renderer: cannot read font " + regularPath + "; text is not drawn");
        return false;
    }
    if (!loadFace(boldPath, bold_)) {
        log::Error("renderer: cannot read font " + boldPath + "; bold text uses the regular face");
    }

    // Shelf-pack every glyph's field; the atlas height is rounded up to a power of two after.
    struct Pending {
        Face* face;
        std::uint32_t codepoint;
        int glyphIndex;
        unsigned char* bitmap;
        int w, h, xoff, yoff;
    };
    std::vector<Pending> pending;
    const std::vector<std::uint32_t> codepoints = BakedCodepoints();
    for (Face* face : {regular_.get(), bold_.get()}) {
        if (face == nullptr) continue;
        for (const std::uint32_t cp : codepoints) {
            const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(cp));
            if (index == 0 && cp != ' ') continue;
            Pending p{face, cp, index, nullptr, 0, 0, 0, 0};
            p.bitmap = stbtt_GetGlyphSDF(&face->info, face->emScale, index, kPadding, kOnEdge,
                                         kDistanceScale, &p.w, &p.h, &p.xoff, &p.yoff);
            pending.push_back(p);
        }
    }
    int x = 1, y = 1, rowHeight = 0;
    struct Place {
        int x, y;
    };
    std::vector<Place> places(pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Pending& p = pending[i];
        if (p.bitmap == nullptr) continue;
        if (x + p.w + 1 > kAtlasWidth) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        places[i] = {x, y};
        x += p.w + 1;
        rowHeight = std::max(rowHeight, p.h);
    }
    const int used = y + rowHeight + 1;
    width_ = kAtlasWidth;
    height_ = 64;
    while (height_ < used) height_ *= 2;
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);

    for (std::size_t i = 0; i < pending.size(); ++i) {
        const Pending& p = pending[i];
        Face& face = *p.face;
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&face.info, p.glyphIndex, &advance, &bearing);
        Glyph g;
        g.index = p.glyphIndex;
        g.advance = static_cast<float>(advance) * face.emScale / kBakeEm;
        if (p.bitmap != nullptr) {
            const Place at = places[i];
            for (int row = 0; row < p.h; ++row) {
                std::copy_n(p.bitmap + row * p.w, p.w,
                            pixels_.begin() + (at.y + row) * width_ + at.x);
            }
            g.visible = true;
            g.x0 = static_cast<float>(p.xoff) / kBakeEm;
            g.y0 = static_cast<float>(p.yoff) / kBakeEm;
            g.x1 = static_cast<float>(p.xoff + p.w) / kBakeEm;
            g.y1 = static_cast<float>(p.yoff + p.h) / kBakeEm;
            g.u0 = static_cast<float>(at.x) / static_cast<float>(width_);
            g.v0 = static_cast<float>(at.y) / static_cast<float>(height_);
            g.u1 = static_cast<float>(at.x + p.w) / static_cast<float>(width_);
            g.v1 = static_cast<float>(at.y + p.h) / static_cast<float>(height_);
            stbtt_FreeSDF(p.bitmap, nullptr);
        }
        const int slot = static_cast<int>(face.glyphs.size());
        face.glyphs.push_back(g);
        if (p.codepoint < 256) {
            face.latin[p.codepoint] = slot;
        } else {
            face.others[p.codepoint] = slot;
        }
        if (p.codepoint == '?') face.fallback = slot;
    }
    loaded_ = regular_->fallback >= 0;
    if (!loaded_)
        log::Error("renderer: font " + regularPath + " has no '?' glyph; text is not drawn");
    return loaded_;
}

const FontAtlas::Face& FontAtlas::face(bool bold) const {
    return bold && bold_ != nullptr && bold_->fallback >= 0 ? *bold_ : *regular_;
}

const Glyph* FontAtlas::Find(bool bold, std::uint32_t codepoint) const {
    if (!loaded_) return nullptr;
    const Face& f = face(bold);
    int slot = -1;
    if (codepoint < 256) {
        slot = f.latin[codepoint];
    } else if (const auto it = f.others.find(codepoint); it != f.others.end()) {
        slot = it->second;
    }
    return &f.glyphs[static_cast<std::size_t>(slot >= 0 ? slot : f.fallback)];
}

float FontAtlas::Kerning(bool bold, const Glyph& left, const Glyph& right) const {
    if (!loaded_) return 0.0f;
    const Face& f = face(bold);
    const int units = stbtt_GetGlyphKernAdvance(&f.info, left.index, right.index);
    return static_cast<float>(units) * f.emScale / kBakeEm;
}

float FontAtlas::ascent(bool bold) const { return loaded_ ? face(bold).ascent : 0.8f; }
float FontAtlas::descent(bool bold) const { return loaded_ ? face(bold).descent : -0.2f; }
float FontAtlas::lineHeight(bool bold) const {
    if (!loaded_) return 1.2f;
    const Face& f = face(bold);
    return f.ascent - f.descent + f.lineGap;
}

}  // namespace seabed::gfx
