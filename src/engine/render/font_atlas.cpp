/*
 * Builds one texture of signed distance fields for a regular and an optional bold font, and
 * answers glyph, kerning and line metric queries in em units. Load reads both fonts, hashes them,
 * then takes glyphs, kerning and pixels from a baked file with the same hash, or else rasterises
 * and packs them. The font bytes are dropped at the end of Load, so whatever needs them (hash,
 * metrics, kerning) has to run before that. SaveBaked writes the loaded result for a later
 * ReadBaked, and the two must agree field by field. Queries work from the faces' tables and give
 * fixed defaults until a load succeeds.
 */
#include "engine/render/font_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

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
// Field units per pixel, about 21.3: a texel on the outline holds 128, and one 6 px outside it has
// just fallen to 0, so the field fades out exactly at the edge of the padding.
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kAtlasWidth = 1024;
// Raise whenever the baking above or below changes what it produces.
constexpr std::uint32_t kBakedVersion = 2;
constexpr char kBakedMagic[8] = {'S', 'B', 'F', 'O', 'N', 'T', 'A', 'T'};

// Replaces `out` with the file's bytes. An empty file counts as a failure, so on success there is
// at least one byte.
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

// 209 code points: 95 + 96 from the ranges and 18 listed. Only their number goes into FontsKey, so
// swapping one for another also needs a new kBakedVersion.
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

// One font's tables. A slot is a position in `glyphs`, with the matching entry of `codepoints`
// beside it; it is not the font's own glyph index, which is Glyph::index and is what kerning goes
// by.
struct FontAtlas::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float emScale = 1.0f;  // font units -> bake pixels
    float ascent = 0.8f, descent = -0.2f, lineGap = 0.0f;
    std::array<int, 256> latin{};  // code point -> glyphs index, -1 when absent
    std::unordered_map<std::uint32_t, int> others;
    std::vector<Glyph> glyphs;
    std::vector<std::uint32_t> codepoints;  // of each glyph
    // Slot of '?', shown for code points the face lacks; -1 until that glyph is added.
    int fallback = -1;
    // The kerning of every pair of baked glyphs that has any, in em, sorted by KernKey: the
    // font file is not kept once the atlas is loaded.
    std::vector<std::pair<std::uint32_t, float>> kerning;

    // The left glyph takes the high 16 bits, which is enough because TrueType glyph indices fit in
    // 16: left 3 and right 5 give 3 * 65536 + 5 = 196613. Pairs with the same left glyph end up
    // next to each other when sorted.
    static std::uint32_t KernKey(int left, int right) {
        return (static_cast<std::uint32_t>(left) << 16) | static_cast<std::uint32_t>(right);
    }
    // Asks the font about every ordered pair, so it needs `info` and the file's bytes, and all
    // glyphs must have been added first.
    void BuildKerning() {
        kerning.clear();
        for (const Glyph& left : glyphs) {
            for (const Glyph& right : glyphs) {
                const int units = stbtt_GetGlyphKernAdvance(&info, left.index, right.index);
                if (units != 0)
                    kerning.emplace_back(KernKey(left.index, right.index),
                                         static_cast<float>(units) * emScale / kBakeEm);
            }
        }
        // Two code points may share a glyph, and so its pairs.
        std::sort(kerning.begin(), kerning.end());
        // Copies of a pair have equal key and value, so sorting puts them side by side and one is
        // left. ReadBaked insists on this strictly ascending order.
        kerning.erase(std::unique(kerning.begin(), kerning.end()), kerning.end());
    }
    // The file's bytes are only needed while baking.
    void ReleaseFile() {
        // Swapping with an empty vector gives the memory back, which clear() would not have to do.
        // `info` points into these bytes, so it is reset with them.
        std::vector<unsigned char>().swap(data);
        info = {};
    }

    // Both Bake and ReadBaked add glyphs through here, so the lookup tables and the fallback are
    // rebuilt the same way and need no place in the baked file.
    void AddGlyph(std::uint32_t codepoint, const Glyph& glyph) {
        const int slot = static_cast<int>(glyphs.size());
        glyphs.push_back(glyph);
        codepoints.push_back(codepoint);
        if (codepoint < 256) {
            latin[codepoint] = slot;
        } else {
            others[codepoint] = slot;
        }
        if (codepoint == '?') fallback = slot;
    }
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

// Both fonts are read even when the baked file turns out to be usable: its key is checked against
// their bytes, and ascent, descent and line gap come from them alone. Only the regular font is
// required.
bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath,
                     const std::string& bakedPath) {
    loaded_ = false;
    readBaked_ = false;
    auto loadFace = [](const std::string& path, std::unique_ptr<Face>& face) {
        face = std::make_unique<Face>();
        // stb_truetype keeps a pointer to the bytes instead of copying them, so `data` must stay
        // unchanged while `info` is in use.
        if (!ReadFile(path, face->data) ||
            stbtt_InitFont(&face->info, face->data.data(),
                           stbtt_GetFontOffsetForIndex(face->data.data(), 0)) == 0) {
            face.reset();
            return false;
        }
        // With 2048 font units to the em this is 40 / 2048, about 0.0195. Dividing by kBakeEm
        // below turns it into font units to em, so an ascent of 1900 becomes about 0.93.
        face->emScale = stbtt_ScaleForMappingEmToPixels(&face->info, kBakeEm);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
        const float toEm = face->emScale / kBakeEm;
        face->ascent = static_cast<float>(ascent) * toEm;
        face->descent = static_cast<float>(descent) * toEm;
        face->lineGap = static_cast<float>(gap) * toEm;
        // Slot 0 is a real glyph, so the zeros the array starts with would make every missing
        // character look present.
        face->latin.fill(-1);
        return true;
    };
    if (!loadFace(regularPath, regular_)) {
        log::Error("renderer: cannot read font {}; text is not drawn", regularPath);
        return false;
    }
    if (!loadFace(boldPath, bold_)) {
        log::Error("renderer: cannot read font {}; bold text uses the regular face", boldPath);
    }
    // Taken while the font bytes are still held; ReadBaked compares against it and SaveBaked
    // writes it later.
    fontsKey_ = FontsKey();
    // A refused baked file leaves the faces without glyphs, so Bake can start from the same state
    // as if there had been no file.
    readBaked_ = !bakedPath.empty() && ReadBaked(bakedPath);
    if (!readBaked_) Bake();
    for (Face* face : {regular_.get(), bold_.get()})
        if (face != nullptr) face->ReleaseFile();
    // Find falls back to '?' without a further check, so a regular face lacking it cannot be used.
    loaded_ = regular_->fallback >= 0;
    if (!loaded_) log::Error("renderer: font {} has no '?' glyph; text is not drawn", regularPath);
    return loaded_;
}

// Works in three passes: rasterise every glyph, choose places and the atlas height, then copy the
// fields in. The height must be final before any v coordinate is worked out.
void FontAtlas::Bake() {
    // Shelf-pack every glyph's field; the atlas height is rounded up to a power of two after.
    struct Pending {
        Face* face;
        std::uint32_t codepoint;
        int glyphIndex;
        // Allocated by stb_truetype and held until the last pass frees it; null for a glyph
        // without an outline, such as a space.
        unsigned char* bitmap;
        int w, h, xoff, yoff;
    };
    std::vector<Pending> pending;
    const std::vector<std::uint32_t> codepoints = BakedCodepoints();
    for (Face* face : {regular_.get(), bold_.get()}) {
        if (face == nullptr) continue;
        for (const std::uint32_t cp : codepoints) {
            const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(cp));
            // Index 0 is the font's "missing" glyph. Leaving such code points out makes Find
            // answer with '?' instead; the space is kept regardless, for its advance.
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
        // A field that would pass the right edge starts a new shelf below the tallest one of this
        // row: at x = 1000 a width of 30 needs 1031 of 1024 texels. The extra 1 leaves an empty
        // texel between neighbours.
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
    // Doubles from 64 until everything fits: 300 used rows give 512.
    height_ = 64;
    while (height_ < used) height_ *= 2;
    // Zero is the field's value far outside an outline, so the gaps between glyphs read as empty.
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
            // The quad covers the whole field, padding included, relative to the pen on the
            // baseline with y pointing down. An xoff of -4 and a width of 28 give x0 = -0.1 and x1
            // = 0.6 em.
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
        face.AddGlyph(p.codepoint, g);
    }
    // Runs once both faces have all their glyphs, since it pairs each with each.
    for (Face* face : {regular_.get(), bold_.get()})
        if (face != nullptr) face->BuildKerning();
}

// The baked file: magic, version, key of the fonts and bake settings, atlas size, then per face
// (regular, bold) its glyph count (-1 without the face) and glyphs, its count of kerning pairs
// and the pairs, then the pixels. Written and read on the same machine, so fields are in its
// own byte order.
namespace {

// Written to disk as it lies in memory, so a change to Glyph's fields changes the file's layout
// and needs a new kBakedVersion.
struct BakedGlyph {
    std::uint32_t codepoint;
    Glyph glyph;
};
struct BakedKern {
    std::uint32_t key;
    float em;
};

// Takes the running hash, so calls can be chained: two calls give the same result as one over the
// joined bytes. The product wraps at 64 bits.
std::uint64_t Fnv1a(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

}  // namespace

// "fonts/a.ttf" gives "fonts/font_atlas.bin"; a name without a slash gives just the file name.
std::string FontAtlas::BakedPathBeside(const std::string& regularPath) {
    const std::size_t slash = regularPath.find_last_of('/');
    return (slash == std::string::npos ? std::string() : regularPath.substr(0, slash + 1)) +
           "font_atlas.bin";
}

std::uint64_t FontAtlas::FontsKey() const {
    std::uint64_t key = 0xcbf29ce484222325ull;
    const std::uint32_t settings[] = {kBakedVersion, static_cast<std::uint32_t>(kBakeEm), kPadding,
                                      kAtlasWidth,
                                      static_cast<std::uint32_t>(BakedCodepoints().size())};
    key = Fnv1a(key, settings, sizeof settings);
    for (const Face* face : {regular_.get(), bold_.get()}) {
        // Hashing the length before the bytes marks where one font ends and the next begins. A
        // missing bold face counts as length 0.
        const std::uint64_t size = face ? face->data.size() : 0;
        key = Fnv1a(key, &size, sizeof size);
        if (face) key = Fnv1a(key, face->data.data(), face->data.size());
    }
    return key;
}

// Can run after the font bytes are gone, since it needs only the faces' tables, the pixels and the
// stored key.
bool FontAtlas::SaveBaked(const std::string& path) const {
    if (!loaded_ || pixels_.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        log::Error("renderer: cannot write the font atlas {}", path);
        return false;
    }
    bool ok = true;
    // After the first failed write the later ones are skipped, and `ok` stays false to the end.
    auto put = [&](const void* data, std::size_t size) {
        ok = ok && std::fwrite(data, 1, size, file) == size;
    };
    const std::uint64_t key = fontsKey_;
    const std::int32_t size[2] = {width_, height_};
    put(kBakedMagic, sizeof kBakedMagic);
    put(&kBakedVersion, sizeof kBakedVersion);
    put(&key, sizeof key);
    put(size, sizeof size);
    for (const Face* face : {regular_.get(), bold_.get()}) {
        const std::int32_t count = face ? static_cast<std::int32_t>(face->glyphs.size()) : -1;
        put(&count, sizeof count);
        for (std::int32_t i = 0; i < count; ++i) {
            const BakedGlyph g{face->codepoints[i], face->glyphs[i]};
            put(&g, sizeof g);
        }
        if (face == nullptr) continue;
        const auto pairs = static_cast<std::int32_t>(face->kerning.size());
        put(&pairs, sizeof pairs);
        for (const auto& [pair, em] : face->kerning) {
            const BakedKern k{pair, em};
            put(&k, sizeof k);
        }
    }
    put(pixels_.data(), pixels_.size());
    // fclose comes first so that the file is closed even after a failed write. Its result counts
    // too, because buffered bytes may only reach the disk here.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) log::Error("renderer: cannot write the font atlas {}", path);
    return ok;
}

// Returns false for a file that is absent, stale or malformed, with the faces, size and pixels as
// they were; Load then bakes afresh.
bool FontAtlas::ReadBaked(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, bytes)) return false;
    std::size_t at = 0;
    auto get = [&](void* out, std::size_t size) {
        // `at` never passes the end, so the subtraction cannot wrap below zero.
        if (bytes.size() - at < size) return false;
        std::memcpy(out, bytes.data() + at, size);
        at += size;
        return true;
    };
    char magic[sizeof kBakedMagic];
    std::uint32_t version = 0;
    std::uint64_t key = 0;
    std::int32_t size[2] = {};
    // The version is checked before anything whose layout depends on it. The height limit of 16384
    // bounds the atlas at 16 MiB.
    if (!get(magic, sizeof magic) || std::memcmp(magic, kBakedMagic, sizeof magic) != 0 ||
        !get(&version, sizeof version) || version != kBakedVersion || !get(&key, sizeof key) ||
        key != fontsKey_ || !get(size, sizeof size) || size[0] != kAtlasWidth || size[1] <= 0 ||
        size[1] > 16 * kAtlasWidth) {
        return false;
    }
    // Everything is checked before the faces take any of it.
    std::vector<BakedGlyph> glyphs[2];
    std::vector<std::pair<std::uint32_t, float>> kerning[2];
    Face* faces[2] = {regular_.get(), bold_.get()};
    for (int f = 0; f < 2; ++f) {
        std::int32_t count = 0;
        // The file must hold the same faces as were loaded: a count for a present one, -1 for an
        // absent one. The limit of 4096 also keeps count * count below, at most 16777216, within
        // an int.
        if (!get(&count, sizeof count) || (faces[f] ? count < 0 || count > 4096 : count != -1))
            return false;
        glyphs[f].resize(static_cast<std::size_t>(std::max(count, 0)));
        for (BakedGlyph& g : glyphs[f])
            if (!get(&g, sizeof g)) return false;
        if (faces[f] == nullptr) continue;
        std::int32_t pairs = 0;
        if (!get(&pairs, sizeof pairs) || pairs < 0 || pairs > count * count) return false;
        kerning[f].resize(static_cast<std::size_t>(pairs));
        // As written: ascending keys, each once.
        for (std::size_t i = 0; i < kerning[f].size(); ++i) {
            BakedKern k{};
            if (!get(&k, sizeof k) || !std::isfinite(k.em) ||
                (i > 0 && k.key <= kerning[f][i - 1].first))
                return false;
            kerning[f][i] = {k.key, k.em};
        }
    }
    const std::size_t pixelCount =
        static_cast<std::size_t>(size[0]) * static_cast<std::size_t>(size[1]);
    // The pixels must fill the rest of the file exactly, so both a cut-off file and one with extra
    // bytes are refused.
    if (bytes.size() - at != pixelCount) return false;
    for (int f = 0; f < 2; ++f) {
        if (faces[f] == nullptr) continue;
        for (const BakedGlyph& g : glyphs[f]) faces[f]->AddGlyph(g.codepoint, g.glyph);
        faces[f]->kerning = std::move(kerning[f]);
    }
    width_ = size[0];
    height_ = size[1];
    pixels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
    return true;
}

// Bold is used only if it has its own '?'. Find, Kerning and the metrics all choose through here,
// so they agree on which font they describe.
const FontAtlas::Face& FontAtlas::face(bool bold) const {
    return bold && bold_ != nullptr && bold_->fallback >= 0 ? *bold_ : *regular_;
}

// Null only while nothing is loaded. The pointer leads into the face's table, which the next Load
// replaces.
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

// Both glyphs should come from Find with the same `bold`, since glyph indices mean something only
// within their own font.
float FontAtlas::Kerning(bool bold, const Glyph& left, const Glyph& right) const {
    if (!loaded_) return 0.0f;
    const std::vector<std::pair<std::uint32_t, float>>& pairs = face(bold).kerning;
    const std::uint32_t key = Face::KernKey(left.index, right.index);
    // Binary search for the first key not below the wanted one; a pair without kerning lands on
    // another key or the end and gives 0.
    const auto it =
        std::lower_bound(pairs.begin(), pairs.end(), key,
                         [](const auto& pair, std::uint32_t k) { return pair.first < k; });
    return it != pairs.end() && it->first == key ? it->second : 0.0f;
}

float FontAtlas::ascent(bool bold) const { return loaded_ ? face(bold).ascent : 0.8f; }
float FontAtlas::descent(bool bold) const { return loaded_ ? face(bold).descent : -0.2f; }
float FontAtlas::lineHeight(bool bold) const {
    if (!loaded_) return 1.2f;
    const Face& f = face(bold);
    // Descent is negative below the baseline, hence subtracted: 0.93, -0.24 and a gap of 0.03 give
    // 1.2 em.
    return f.ascent - f.descent + f.lineGap;
}

}  // namespace seabed::gfx
