/*
 * Colours a label's glyph corners with a two-colour blend along one axis. LateUpdate compares the
 * label and the effect settings with a stored snapshot, and on a change fetches the corners from
 * the layout service and passes them to ModifyMesh. That calls ComputeColors, which writes into
 * the sibling Text's vertexColors.
 */
#include "presentation/text_gradient.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/text_layout.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed {

namespace {

constexpr float kMaxOffset = 1.5f;

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Blends in byte units and drops the fraction. From end 0 to start 255 at t 0.5, v is 127.5 and
// the result is 127/255.
float Channel(std::uint8_t end, std::uint8_t start, float t) {
    // Truncated like the 8-bit colour lerp content was tuned with.
    const float v = static_cast<float>(end) + (static_cast<float>(start) - end) * t;
    return static_cast<float>(static_cast<int>(v)) / 255.0f;
}

}  // namespace

bool TextGradient::ComputeColors(std::span<const Vec2> positions, Type type, float offset,
                                 const Color& start, const Color& end, std::vector<Color>& out) {
    if (positions.empty()) return false;
    int axis = 0;
    if (type == Type::Vertical)
        axis = 1;
    else if (type == Type::Horizontal)
        axis = 0;
    else
        return false;

    float min = positions[0][axis];
    float max = min;
    // Index 0 already seeded both limits, so the loop stops at 1 and a single position skips it.
    for (std::size_t i = positions.size() - 1; i >= 1; --i) {
        const float c = positions[i][axis];
        if (c > max)
            max = c;
        else if (c < min)
            min = c;
    }
    // A label flat along the axis (one row of equal quads seen sideways) has no extent to
    // spread over: it takes the middle of the gradient.
    const float extent = max - min;
    const float k = extent > 0 ? 1.0f / extent : 0.0f;

    const std::uint8_t s[4] = {ToByte(start.r), ToByte(start.g), ToByte(start.b), ToByte(start.a)};
    const std::uint8_t e[4] = {ToByte(end.r), ToByte(end.g), ToByte(end.b), ToByte(end.a)};
    out.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const float base = extent > 0 ? (positions[i][axis] - min) * k : 0.5f;
        // t is the share of the start colour, so a positive offset moves everything towards the
        // end colour. A corner at 0.75 with offset 0.5 gets t 0.25, and with an offset of 1 or
        // more every corner is fully the end colour.
        const float t = std::clamp(base - offset, 0.0f, 1.0f);
        out[i] = Color{Channel(e[0], s[0], t), Channel(e[1], s[1], t), Channel(e[2], s[2], t),
                       Channel(e[3], s[3], t)};
    }
    return true;
}

void TextGradient::Awake() {
    // NaN and infinity are tested first because a NaN passes neither range comparison. They become
    // 0, while finite values go to the nearest limit.
    if (!std::isfinite(Offset) || Offset < -kMaxOffset || Offset > kMaxOffset) {
        log::Error("TextGradient on '{}': Offset {} outside -1.5..1.5, clamped", gameObject().name,
                   Offset);
        Offset = std::isfinite(Offset) ? std::clamp(Offset, -kMaxOffset, kMaxOffset) : 0.0f;
    }
}

void TextGradient::ModifyMesh(std::span<const Vec2> positions) {
    if (!isActiveAndEnabled()) return;
    Text* text = gameObject().GetComponent<Text>();
    if (!text) return;
    ComputeColors(positions, GradientType, Offset, StartColor, EndColor, text->vertexColors);
}

void TextGradient::LateUpdate() {
    TextLayoutService* layout = world().Service<TextLayoutService>();
    Text* text = gameObject().GetComponent<Text>();
    const UiRect* rect = gameObject().GetComponent<UiRect>();
    if (!layout || !text || !rect) return;
    const Rect r = rect->WorldRect();
    // The valid flag forces a build on the first pass and after OnDisable.
    const bool same = shown_.valid && shown_.text == text->text && shown_.rect.x == r.x &&
                      shown_.rect.y == r.y && shown_.rect.width == r.width &&
                      shown_.rect.height == r.height && shown_.fontSize == text->fontSize &&
                      shown_.alignment == text->alignment && shown_.bold == text->bold &&
                      shown_.type == GradientType && shown_.offset == Offset &&
                      shown_.start == StartColor && shown_.end == EndColor;
    if (same) return;
    // The order must follow the members of Shown, since this is aggregate initialisation.
    shown_ = {text->text,   r,      text->fontSize, text->alignment, text->bold,
              GradientType, Offset, StartColor,     EndColor,        true};
    layout->GlyphCorners(*text, r, corners_);
    if (corners_.empty())
        text->vertexColors.clear();
    else
        ModifyMesh(corners_);
}

void TextGradient::OnDisable() {
    // Without this, re-enabling an unchanged label would match the old snapshot and leave its
    // colours cleared.
    shown_.valid = false;
    if (Text* text = gameObject().GetComponent<Text>()) text->vertexColors.clear();
}

}  // namespace seabed
