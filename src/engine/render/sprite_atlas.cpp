/*
 * Paints the UI sprites into a grid of square cells, computing each pixel from signed distances
 * that are negative inside a shape and positive outside. Build walks the name table, maps the
 * pixels of a cell to local coordinates and has Draw stack coloured shapes in a Layers object,
 * whose result becomes the pixel. It also records the texture region of each cell, which Find
 * later looks up by name, so Build has to run before Find gives useful regions. A sprite needs
 * both an entry in the name table and a branch in Draw.
 */
#include "engine/render/sprite_atlas.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <iterator>

namespace seabed::gfx {
namespace {

// Pixels per cell side; less the padding on both sides, 120 remain for the shape.
constexpr int kCell = 128;
constexpr int kPad = 4;  // clear border so mipmaps of neighbours do not bleed in
constexpr int kColumns = 8;
constexpr float kPi = 3.14159265f;

using glm::vec2;
using glm::vec3;

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }
// The radius is taken out of the half size, not added to it, so rounding never makes the box
// larger. With half (0.5, 0.93) and radius 0.16, the point (0.6, 0) gives q.x = 0.26 and a
// distance of 0.1, the same as for a sharp box.
float Box(vec2 p, vec2 c, vec2 half, float radius = 0.0f) {
    const vec2 q = glm::abs(p - c) - half + radius;
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
float Segment(vec2 p, vec2 a, vec2 b, float thickness) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping the projection to the segment gives round ends. The end points must differ, or this
    // divides zero by zero.
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - thickness;
}
// Convex polygon given counter-clockwise: the largest distance outside any edge.
float Convex(vec2 p, const vec2* v, int n) {
    float d = -1e9f;
    for (int i = 0; i < n; ++i) {
        const vec2 a = v[i], b = v[(i + 1) % n];
        const vec2 edge = glm::normalize(b - a);
        // Points away from the interior only for counter-clockwise corners with y up: an edge
        // running right gets a normal pointing down. Clockwise corners would turn the shape inside
        // out.
        const vec2 outward(edge.y, -edge.x);
        d = std::max(d, glm::dot(p - a, outward));
    }
    return d;
}
float Union(float a, float b) { return std::min(a, b); }
// Keeps what is in a but not in b, by negating b and intersecting.
float Cut(float a, float b) { return std::max(a, -b); }

// Paints shapes back to front over a clear pixel; `aa` is the width of one pixel in local units.
struct Layers {
    // Colour is stored with straight alpha, not premultiplied.
    glm::vec4 c{0.0f};
    float aa;
    void Paint(float d, vec3 rgb, float alpha = 1.0f) {
        // Turns distance into coverage over one pixel's width: half on the outline, full half a
        // pixel inside, none half a pixel outside.
        const float cover = glm::clamp(0.5f - d / aa, 0.0f, 1.0f) * alpha;
        const float outA = cover + c.a * (1.0f - cover);
        // Avoids dividing by zero below while the pixel is still fully clear.
        if (outA <= 0.0f) return;
        const vec3 mixed = (rgb * cover + vec3(c) * c.a * (1.0f - cover)) / outA;
        c = glm::vec4(mixed, outA);
    }
};

const vec3 kWhite(1.0f);
const vec3 kShade(0.72f);

// The other three arrows reuse this one by mirroring or swapping the coordinates passed in.
float ArrowRight(vec2 p) {
    const vec2 head[3] = {{0.0f, -0.8f}, {0.9f, 0.0f}, {0.0f, 0.8f}};
    return Union(Box(p, {-0.4f, 0.0f}, {0.45f, 0.22f}), Convex(p, head, 3));
}

// Evaluates one pixel, with p in -1..1 and y up. Later Paint calls cover earlier ones, so a
// sprite's details have to come after its body.
void Draw(std::string_view name, vec2 p, Layers& l) {
    if (name == "circle") {
        l.Paint(Circle(p, {}, 0.95f), kWhite);
    } else if (name == "ring") {
        l.Paint(std::abs(glm::length(p) - 0.8f) - 0.14f, kWhite);
    } else if (name == "star") {
        // Radius alternates between the tips and the inner corners around the circle.
        const float angle = std::atan2(p.x, p.y);
        const float sector = 2.0f * kPi / 5.0f;
        // Folds the angle into one of five 72 degree sectors, measured from its tip. At 72 degrees
        // a is 0, a tip with radius 0.95; at 36 degrees t is 1, an inner corner with radius 0.42.
        const float a = std::fmod(std::abs(angle) + sector * 0.5f, sector) - sector * 0.5f;
        const float t = std::abs(a) / (sector * 0.5f);
        const float radius = glm::mix(0.95f, 0.42f, std::pow(t, 0.8f));
        // The radial gap overstates the distance to a slanted edge, so it is scaled down to keep
        // the edge soft.
        l.Paint((glm::length(p) - radius) * 0.6f, kWhite);
    } else if (name == "arrowRight") {
        l.Paint(ArrowRight(p), kWhite);
    } else if (name == "arrowLeft") {
        l.Paint(ArrowRight({-p.x, p.y}), kWhite);
    } else if (name == "arrowUp") {
        l.Paint(ArrowRight({p.y, p.x}), kWhite);
    } else if (name == "arrowDown") {
        l.Paint(ArrowRight({-p.y, p.x}), kWhite);
    } else if (name == "pedalGas" || name == "pedalBrake") {
        const bool gas = name == "pedalGas";
        const vec2 half = gas ? vec2(0.5f, 0.93f) : vec2(0.88f, 0.62f);
        l.Paint(Box(p, {}, half, 0.16f), kWhite);
        // A groove 0.09 high every 0.3 units. Adding 2 keeps the fmod argument positive; p.y =
        // 0.25 leaves 0.15, the middle of a groove.
        const float grooveY = std::abs(std::fmod(p.y + 2.0f, 0.3f) - 0.15f) - 0.045f;
        // The larger of two distances is their intersection, here keeping the grooves 0.14 away
        // from the pedal's edge.
        l.Paint(std::max(grooveY, Box(p, {}, half - 0.14f)), kShade);
    } else if (name == "nitro") {
        const vec2 tip[3] = {{-0.5f, -0.25f}, {0.5f, -0.25f}, {0.0f, 0.95f}};
        const float flame = Union(Circle(p, {0.0f, -0.4f}, 0.52f), Convex(p, tip, 3));
        l.Paint(flame, kShade);
        const vec2 core[3] = {{-0.26f, -0.35f}, {0.26f, -0.35f}, {0.0f, 0.35f}};
        l.Paint(Union(Circle(p, {0.0f, -0.5f}, 0.28f), Convex(p, core, 3)), kWhite);
    } else if (name == "wheel") {
        float d = std::abs(glm::length(p) - 0.82f) - 0.13f;
        d = Union(d, Circle(p, {}, 0.24f));
        // Spokes run out to 0.8, past the rim's inner edge at 0.69, so no gap opens between them.
        d = Union(d, Box(p, {0.0f, 0.0f}, {0.8f, 0.08f}));
        d = Union(d, Box(p, {0.0f, -0.4f}, {0.08f, 0.4f}));
        l.Paint(d, kWhite);
    } else if (name == "pause") {
        l.Paint(Union(Box(p, {-0.36f, 0.0f}, {0.18f, 0.75f}, 0.06f),
                      Box(p, {0.36f, 0.0f}, {0.18f, 0.75f}, 0.06f)),
                kWhite);
    } else if (name == "play") {
        const vec2 tri[3] = {{-0.55f, -0.8f}, {0.8f, 0.0f}, {-0.55f, 0.8f}};
        l.Paint(Convex(p, tri, 3), kWhite);
    } else if (name == "coin") {
        l.Paint(Circle(p, {}, 0.95f), {0.86f, 0.6f, 0.1f});
        l.Paint(Circle(p, {}, 0.8f), {1.0f, 0.84f, 0.22f});
        l.Paint(std::abs(glm::length(p) - 0.6f) - 0.05f, {0.9f, 0.66f, 0.12f});
        l.Paint(Box(p, {}, {0.12f, 0.38f}, 0.05f), {0.9f, 0.66f, 0.12f});
    } else if (name == "lock") {
        // Keeps the part of the ring above y = 0.1. The body reaches up to 0.17 and so hides the
        // cut ends.
        const float shackle =
            std::max(std::abs(glm::length(p - vec2(0.0f, 0.2f)) - 0.42f) - 0.12f, -(p.y - 0.1f));
        l.Paint(Union(shackle, Box(p, {0.0f, -0.35f}, {0.68f, 0.52f}, 0.1f)), kWhite);
        l.Paint(Union(Circle(p, {0.0f, -0.25f}, 0.13f), Box(p, {0.0f, -0.5f}, {0.05f, 0.2f})),
                kShade);
    } else if (name == "check") {
        l.Paint(Union(Segment(p, {-0.7f, 0.05f}, {-0.2f, -0.5f}, 0.14f),
                      Segment(p, {-0.2f, -0.5f}, {0.75f, 0.62f}, 0.14f)),
                kWhite);
    } else if (name == "cross") {
        l.Paint(Union(Segment(p, {-0.65f, -0.65f}, {0.65f, 0.65f}, 0.15f),
                      Segment(p, {-0.65f, 0.65f}, {0.65f, -0.65f}, 0.15f)),
                kWhite);
    } else if (name == "gear") {
        const float angle = std::atan2(p.y, p.x);
        // Eight teeth a turn; scaling the cosine by 3 before the clamp gives flat tops and steep
        // sides. The radius swings between 0.64 and 0.92.
        const float teeth = glm::clamp(std::cos(angle * 8.0f) * 3.0f, -1.0f, 1.0f);
        const float outer = glm::length(p) - (0.78f + 0.14f * teeth);
        l.Paint(Cut(outer * 0.8f, Circle(p, {}, 0.3f)), kWhite);
    } else if (name == "home") {
        const vec2 roof[3] = {{-0.92f, 0.05f}, {0.92f, 0.05f}, {0.0f, 0.85f}};
        const float house = Union(Convex(p, roof, 3), Box(p, {0.0f, -0.38f}, {0.6f, 0.45f}));
        // The doorway reaches below the house's bottom edge, so it is open there and transparent
        // rather than painted.
        l.Paint(Cut(house, Box(p, {0.0f, -0.55f}, {0.16f, 0.3f})), kWhite);
    } else if (name == "restart") {
        // An open ring with an arrow head at its end.
        const float angle = std::atan2(p.y, p.x);
        float arc = std::abs(glm::length(p) - 0.62f) - 0.13f;
        // Opens a gap from 0.15 to 1.05 radians for the arrow head, well away from the jump of
        // atan2 at pi.
        arc = std::max(arc, -(std::abs(angle - 0.6f) - 0.45f));
        const vec2 head[3] = {{0.38f, 0.28f}, {0.98f, 0.38f}, {0.62f, 0.88f}};
        l.Paint(Union(arc, Convex(p, head, 3)), kWhite);
    } else if (name == "sound") {
        const vec2 cone[4] = {{-0.15f, -0.6f}, {0.2f, -0.85f}, {0.2f, 0.85f}, {-0.15f, 0.6f}};
        float d = Union(Box(p, {-0.45f, 0.0f}, {0.3f, 0.3f}), Convex(p, cone, 4));
        const float wave =
            std::max(std::abs(glm::length(p - vec2(0.1f, 0.0f)) - 0.62f) - 0.07f, -(p.x - 0.45f));
        d = Union(d, std::max(wave, std::abs(p.y) - 0.5f));
        l.Paint(d, kWhite);
    } else if (name == "heart") {
        const vec2 bottom[3] = {{-0.85f, 0.2f}, {0.0f, -0.85f}, {0.85f, 0.2f}};
        l.Paint(Union(Union(Circle(p, {-0.42f, 0.3f}, 0.45f), Circle(p, {0.42f, 0.3f}, 0.45f)),
                      Convex(p, bottom, 3)),
                kWhite);
    } else {
        // A distance of -1 covers the pixel completely. A table name without a branch above also
        // ends up here as a white square.
        l.Paint(-1.0f, kWhite);  // "white": solid
    }
}

// The position in this table decides the cell: index 9 lands in column 1 of row 1. Reordering
// moves sprites in the image, but lookups by name still work.
constexpr std::string_view kNames[] = {
    "white",    "circle",     "ring",  "star",  "arrowLeft", "arrowRight", "arrowUp", "arrowDown",
    "pedalGas", "pedalBrake", "nitro", "wheel", "pause",     "play",       "coin",    "lock",
    "check",    "cross",      "gear",  "home",  "restart",   "sound",      "heart",
};

}  // namespace

RgbaImage SpriteAtlas::Build() {
    // As many rows of cells as the sprites fill, so no texture memory holds empty cells.
    constexpr int kCount = static_cast<int>(std::size(kNames));
    // Rounds up: 23 names in 8 columns take 3 rows, an image of 1024 by 384.
    constexpr int kRows = (kCount + kColumns - 1) / kColumns;
    RgbaImage image;
    image.Resize(kCell * kColumns, kCell * kRows);
    // emplace below does not replace existing entries, so regions from an earlier Build have to go
    // first.
    regions_.clear();
    const float inner = static_cast<float>(kCell - 2 * kPad);
    // One pixel in local units: the 2-unit square over 120 pixels, about 0.0167. It serves both as
    // the sampling step and as the width of the soft edge.
    const float pixel = 2.0f / inner;
    const auto atlasW = static_cast<float>(image.width);
    const auto atlasH = static_cast<float>(image.height);
    int cell = 0;
    for (const std::string_view name : kNames) {
        const int cx = (cell % kColumns) * kCell, cy = (cell / kColumns) * kCell;
        ++cell;
        const bool solid = name == "white";
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const bool inside = x >= kPad && y >= kPad && x < kCell - kPad && y < kCell - kPad;
                // White fills its border too, so smaller mipmap levels are still white at the
                // cell's centre.
                if (!inside && !solid) continue;
                // Local coordinates -1..1 across the inner square, y up.
                const vec2 p((static_cast<float>(x - kPad) + 0.5f) * pixel - 1.0f,
                             1.0f - (static_cast<float>(y - kPad) + 0.5f) * pixel);
                Layers layers{glm::vec4(0.0f), pixel};
                Draw(name, p, layers);
                image.Set(cx + x, cy + y, layers.c);
            }
        }
        SpriteRegion region;
        // Leaves out the border, so a quad shows just the drawn square. The first row of a cell is
        // the sprite's top, matching uv0 as top-left.
        region.uv0 = {static_cast<float>(cx + kPad) / atlasW,
                      static_cast<float>(cy + kPad) / atlasH};
        region.uv1 = {static_cast<float>(cx + kCell - kPad) / atlasW,
                      static_cast<float>(cy + kCell - kPad) / atlasH};
        if (solid) {
            const vec2 centre((static_cast<float>(cx) + kCell * 0.5f) / atlasW,
                              (static_cast<float>(cy) + kCell * 0.5f) / atlasH);
            // Both corners are the same point, so a quad of any size samples one spot.
            white_ = {centre, centre};
        }
        regions_.emplace(std::string(name), region);
    }
    return image;
}

bool SpriteAtlas::Find(std::string_view name, SpriteRegion& out) const {
    const auto it = regions_.find(name);
    // White is answered from the centre point, not from the full-cell region also stored in the
    // map; the return value alone separates it from an unknown name.
    if (it == regions_.end() || name == "white") {
        out = white_;
        return name == "white";
    }
    out = it->second;
    return true;
}

}  // namespace seabed::gfx
