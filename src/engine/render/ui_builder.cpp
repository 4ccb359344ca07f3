/*
 * Turns UI commands and world labels into one growing list of vertices, four to a quad, in the
 * order they are to be drawn. Add sends a command to the method of its type, and all of them end
 * in Push, which packs a vertex with its quad kind in params.w. Commands stay in the plane z = 0,
 * while labels are placed in the world along the given right and up vectors. Text passes through
 * the shared buffer text_, so its contents last only until the next layout.
 */
#include "engine/render/ui_builder.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/render/font_atlas.hpp"
#include "engine/render/sprite_atlas.hpp"

namespace seabed::gfx {
namespace {

// Clamps first, then rounds to nearest: 0.5 becomes 128, and anything above 1 becomes 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

glm::vec4 Shade(const glm::vec4& c, float k) { return {glm::vec3(c) * k, c.a}; }

// The fill angle (clockwise from the top) in the shader's pseudo-angle, 0..4 round the circle:
// monotonic in the true angle, so comparing the two needs no trigonometry per pixel.
float PseudoAngle(float fill) {
    // A full turn has the same sine and cosine as an empty one, so it is answered before they are
    // taken.
    if (fill >= 1.0f) return 4.0f;
    const float a = fill * 6.2831853f;
    const float x = std::cos(a), y = std::sin(a);
    const float sum = std::abs(x) + std::abs(y);
    // Each quarter adds 1: a fill of 0.125 gives 0.5, 0.25 gives 1, 0.5 gives 2 and 0.75 gives 3.
    // Here x is the part pointing up and y the part pointing right.
    if (y >= 0.0f) return x >= 0.0f ? y / sum : 1.0f - x / sum;
    return x < 0.0f ? 2.0f - y / sum : 3.0f + x / sum;
}

// Corners of a rect, clockwise from the top-left, turned about its centre.
struct Corners {
    glm::vec2 p[4];
};
// With y growing downwards, positive degrees turn clockwise on screen: at 90 an offset of (1, 0)
// becomes (0, 1). The corner order survives the turn, so callers can pair corner i with their own
// uv or local array.
Corners RectCorners(float x0, float y0, float x1, float y1, const glm::vec2& centre,
                    float degrees) {
    Corners c{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
    if (degrees != 0.0f) {
        const float a = glm::radians(degrees);
        const float s = std::sin(a), k = std::cos(a);
        for (glm::vec2& p : c.p) {
            const glm::vec2 d = p - centre;
            p = centre + glm::vec2(d.x * k - d.y * s, d.x * s + d.y * k);
        }
    }
    return c;
}

}  // namespace

// Every fourth call completes a quad, so callers push corners in fours. The meaning of uv and
// params.xyz depends on the kind in params.w.
void UiBuilder::Push(const glm::vec3& position, const glm::vec2& uv, const glm::vec4& color,
                     const glm::vec4& params) {
    UiGpuVertex v;
    v.position[0] = position.x;
    v.position[1] = position.y;
    v.position[2] = position.z;
    v.uv[0] = uv.x;
    v.uv[1] = uv.y;
    v.color[0] = ToByte(color.r);
    v.color[1] = ToByte(color.g);
    v.color[2] = ToByte(color.b);
    v.color[3] = ToByte(color.a);
    v.params[0] = params.x;
    v.params[1] = params.y;
    v.params[2] = params.z;
    v.params[3] = params.w;
    vertices_.push_back(v);
}

void UiBuilder::Add(const UiCommand& command) {
    // Text goes on even when its colour is transparent, because vertexColors or the modifier may
    // give the glyphs another alpha.
    if (command.color.a <= 0.0f && command.type != UiCommandType::Text) return;
    switch (command.type) {
        case UiCommandType::Rect:
            AddRect(command);
            break;
        case UiCommandType::Image:
            AddImage(command);
            break;
        case UiCommandType::Text:
            AddText(command);
            break;
    }
}

void UiBuilder::AddRect(const UiCommand& c) {
    if (c.cornerRadius > 0.0f) {
        AddRoundedBox(c, c.cornerRadius, 1.0f, 1.0f);
        return;
    }
    const UiRect& r = c.rect;
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const Corners k =
        RectCorners(r.x, r.y, r.x + r.width, r.y + r.height, centre, c.rotationDegrees);
    // All four corners sample the same point of the atlas's white region, so a plain rect is a
    // sprite quad and can share a run with images next to it.
    const glm::vec2 uv = sprites_.white().uv0;
    for (const glm::vec2& p : k.p) Push({p, 0.0f}, uv, c.color, {0, 0, 0, kUiSprite});
}

// Emits one quad that describes the box to the shader: uv carries the half size instead of texture
// coordinates, and params the position relative to the centre and the radius. The two shades
// multiply the colour of the top and bottom corners, and interpolation makes the gradient between
// them.
void UiBuilder::AddRoundedBox(const UiCommand& c, float radius, float topShade, float bottomShade) {
    const UiRect& r = c.rect;
    const glm::vec2 half(r.width * 0.5f, r.height * 0.5f);
    if (half.x <= 0.0f || half.y <= 0.0f) return;
    const glm::vec2 centre(r.x + half.x, r.y + half.y);
    // A corner cannot be larger than half the shorter side: a 100x40 box asked for 30 gets 20.
    radius = std::min({radius, half.x, half.y});
    // One pixel of margin so the anti-aliased edge is not cut by the quad.
    constexpr float kMargin = 1.0f;
    const Corners k = RectCorners(centre.x - half.x - kMargin, centre.y - half.y - kMargin,
                                  centre.x + half.x + kMargin, centre.y + half.y + kMargin, centre,
                                  c.rotationDegrees);
    // These stay unrotated while the corners in k turn, so the shape is worked out in the box's
    // own frame. They include the margin, so a box 100 wide runs from -51 to 51.
    const glm::vec2 local[4] = {{-half.x - kMargin, -half.y - kMargin},
                                {half.x + kMargin, -half.y - kMargin},
                                {half.x + kMargin, half.y + kMargin},
                                {-half.x - kMargin, half.y + kMargin}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 color = Shade(c.color, i < 2 ? topShade : bottomShade);
        Push({k.p[i], 0.0f}, half, color, {local[i], radius, kUiRounded});
    }
}

void UiBuilder::AddImage(const UiCommand& c) {
    // These two names are drawn as shaded rounded boxes without looking up a sprite, and
    // fillAmount has no effect on them. A 200x50 button gets a radius of 15.
    if (c.sprite == "panel") {
        AddRoundedBox(c, 16.0f, 1.0f, 0.84f);
        return;
    }
    if (c.sprite == "button") {
        AddRoundedBox(c, std::min(c.rect.width, c.rect.height) * 0.3f, 1.0f, 0.78f);
        return;
    }
    const float fill = glm::clamp(c.fillAmount, 0.0f, 1.0f);
    if (c.fill != FillMethod::None && fill <= 0.0f) return;
    SpriteRegion region;
    sprites_.Find(c.sprite, region);
    const UiRect& r = c.rect;
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    glm::vec2 uv0 = region.uv0, uv1 = region.uv1;
    // The quad and its uv are cut by the same share, so the picture is cropped and not squeezed.
    // Horizontal keeps the left edge: at 0.25 a 200 pixel image shows its left 50. Vertical keeps
    // the bottom edge and moves the top.
    if (c.fill == FillMethod::Horizontal) {
        x1 = x0 + r.width * fill;
        uv1.x = uv0.x + (uv1.x - uv0.x) * fill;
    } else if (c.fill == FillMethod::Vertical) {
        y0 = y1 - r.height * fill;
        uv0.y = uv1.y - (uv1.y - uv0.y) * fill;
    }
    // The centre is that of the whole rect, so a partly filled image turns about the same point as
    // a full one.
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    const Corners k = RectCorners(x0, y0, x1, y1, centre, c.rotationDegrees);
    const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
    // A full radial image goes out as a plain sprite, which spares the radial program and joins
    // the run of its neighbours.
    const bool radial = c.fill == FillMethod::Radial && fill < 1.0f;
    // Here y points up, unlike in the pixel rect, to agree with an angle measured from the top.
    const glm::vec2 local[4] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 params = radial ? glm::vec4(local[i], PseudoAngle(fill), kUiRadial)
                                        : glm::vec4(0, 0, 0, kUiSprite);
        Push({k.p[i], 0.0f}, uvs[i], c.color, params);
    }
}

// Lays the glyphs out, then applies per-vertex colours, then the modifier, which therefore sees
// the final colours and may change the vertices as well as their number.
void UiBuilder::BuildText(const UiCommand& c, std::vector<UiVertex>& out) {
    TextLayoutParams params;
    params.text = c.text;
    params.rect = c.rect;
    params.fontSize = c.fontSize;
    params.bold = c.bold;
    params.wrap = c.wrap;
    params.align = c.align;
    params.verticalAlign = c.verticalAlign;
    params.color = c.color;
    layout_.Layout(font_, params, out);
    // The colours are used only if there is exactly one per laid-out vertex; otherwise the
    // command's single colour stays.
    if (!c.vertexColors.empty() && c.vertexColors.size() == out.size()) {
        for (std::size_t i = 0; i < out.size(); ++i) out[i].color = c.vertexColors[i];
    }
    if (c.modifier && !out.empty()) c.modifier(out);
}

void UiBuilder::AddText(const UiCommand& c) {
    BuildText(c, text_);
    const std::size_t whole = text_.size() / 4 * 4;  // a modifier may have left a ragged end
    for (std::size_t i = 0; i < whole; ++i) {
        const UiVertex& v = text_[i];
        Push({v.position, 0.0f}, v.uv, v.color, {0, 0, 0, kUiText});
    }
}

// Lays the label out at font size 1 into text_ and returns the metres one layout unit stands for,
// chosen so that a line is label.size high. With a lineHeight of 1.25, a size of 0.5 gives 0.4.
float UiBuilder::LayOutLabel(const WorldLabel& label) {
    TextLayoutParams params;
    params.text = label.text;
    params.fontSize = 1.0f;
    params.bold = label.bold;
    params.wrap = false;
    params.align = HorizontalAlign::Center;
    params.verticalAlign = VerticalAlign::Middle;
    params.color = label.color;
    layout_.Layout(font_, params, text_);
    return label.size / font_.lineHeight(label.bold);
}

// Measures the glyphs now in text_, so it has to follow LayOutLabel for the same label. The box is
// projected corner by corner, and depth is the smallest clip w among the corners.
LabelFootprint UiBuilder::Footprint(const WorldLabel& label, float metresPerUnit,
                                    const glm::vec3& right, const glm::vec3& up,
                                    const glm::mat4& viewProjection) const {
    LabelFootprint f;
    if (text_.empty()) {
        f.onScreen = false;
        return f;
    }
    glm::vec2 lo = text_.front().position, hi = lo;
    for (const UiVertex& v : text_) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The text's box, corner by corner, in normalised device coordinates.
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}};
    for (int i = 0; i < 4; ++i) {
        // Layout y grows downwards, hence the minus before up. AddLabels places the glyphs by the
        // same formula, and the two must stay alike for the footprint to match what is drawn.
        const glm::vec3 world = label.position + right * (corners[i].x * metresPerUnit) -
                                up * (corners[i].y * metresPerUnit);
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // A corner at or behind the camera plane has no usable projection, so one is enough to
        // drop the whole footprint. Written as a negation so that NaN is dropped too.
        if (!(clip.w > 1e-4f)) {
            f.onScreen = false;
            return f;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        f.min = i == 0 ? ndc : glm::min(f.min, ndc);
        f.max = i == 0 ? ndc : glm::max(f.max, ndc);
        f.depth = i == 0 ? clip.w : std::min(f.depth, clip.w);
    }
    return f;
}

// Works in three steps: lay out and measure every label, fade them against each other, then push
// the glyphs. The glyphs wait in labelGlyphs_ because a label's opacity is known only once all
// footprints are, and text_ is overwritten by the next label.
void UiBuilder::AddLabels(std::span<const WorldLabel> labels, const glm::vec3& right,
                          const glm::vec3& up, const glm::mat4& viewProjection) {
    footprints_.resize(labels.size());
    labelOrder_.resize(labels.size());
    labelPlans_.resize(labels.size());
    labelGlyphs_.clear();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const WorldLabel& label = labels[i];
        LabelPlan& plan = labelPlans_[i];
        LabelFootprint& f = footprints_[i];
        plan = {labelGlyphs_.size(), 0, 0.0f};
        if (label.text.empty() || label.size <= 0.0f) {
            // footprints_ is kept between calls, so an entry skipped here is reset or it would
            // still hold an earlier label's box.
            f = {};
            f.onScreen = false;
            continue;
        }
        plan.metresPerUnit = LayOutLabel(label);
        plan.count = text_.size();
        labelGlyphs_.insert(labelGlyphs_.end(), text_.begin(), text_.end());
        f = Footprint(label, plan.metresPerUnit, right, up, viewProjection);
        const float height = f.max.y - f.min.y;
        // The height test also guards the division by it. A label half as high as kMinLabelHeight
        // gets a scale of 2, one already within the limits gets 1.
        if (f.onScreen && height > 0.0f) {
            // Shrunk or grown about its centre.
            const float scale = std::clamp(height, kMinLabelHeight, kMaxLabelHeight) / height;
            plan.metresPerUnit *= scale;
            const glm::vec2 centre = (f.min + f.max) * 0.5f;
            // The box is scaled along with the glyphs, so that fading compares labels at the size
            // they are drawn.
            f.min = centre + (f.min - centre) * scale;
            f.max = centre + (f.max - centre) * scale;
        }
    }
    FadeCoveredLabels(footprints_, labelOrder_);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LabelPlan& plan = labelPlans_[i];
        const float opacity = footprints_[i].opacity;
        // Skips labels without glyphs and those faded out completely, so they cost no vertices.
        // The rest are pushed in the caller's order.
        if (plan.count == 0 || !(opacity > 0.0f)) continue;
        const float k = plan.metresPerUnit;
        for (std::size_t g = plan.first; g < plan.first + plan.count; ++g) {
            const UiVertex& v = labelGlyphs_[g];
            const glm::vec3 world =
                labels[i].position + right * (v.position.x * k) - up * (v.position.y * k);
            glm::vec4 color = v.color;
            // Multiplied, so a label that is already translucent keeps its own alpha as the upper
            // limit.
            color.a *= opacity;
            Push(world, v.uv, color, {0, 0, 0, kUiText});
        }
    }
}

}  // namespace seabed::gfx
