#pragma once
// Turns UI commands and world labels into one stream of quads for the UI programs: sprites,
// distance-field glyphs, rounded rects and radial fills share a vertex layout and one buffer,
// drawn as runs of one kind each (see UiBatcher). Sprite quads carry coordinates in the sprite
// atlas, glyph quads in the font atlas. Pure CPU.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/render/label_declutter.hpp"
#include "engine/render/render_frame.hpp"
#include "engine/render/text_layout.hpp"

namespace seabed::gfx {

class FontAtlas;
class SpriteAtlas;

// The kind of a UI quad, in `params.w` of its vertices; each kind has its own program.
enum UiQuadKind : int { kUiSprite = 0, kUiText = 1, kUiRounded = 2, kUiRadial = 3, kUiKinds = 4 };

// How much of the view's height a world label takes at most and at least, in normalised device
// units (2 is the whole height): a car right by the camera would hide the road behind its label,
// and one far ahead would carry a label too small to read.
inline constexpr float kMaxLabelHeight = 0.12f;
inline constexpr float kMinLabelHeight = 0.04f;

// What the UI programs read per vertex.
struct UiGpuVertex {
    float position[3];
    float uv[2];
    std::uint8_t color[4];
    float params[4];
};

class UiBuilder {
public:
    UiBuilder(const FontAtlas& font, const SpriteAtlas& sprites) : font_(font), sprites_(sprites) {}

    void Clear() { vertices_.clear(); }
    void Add(const UiCommand& command);
    // The frame's labels as world-space quads facing the camera, `right` and `up` being the
    // camera's axes: kept between kMinLabelHeight and kMaxLabelHeight on screen, those covered
    // by nearer ones faded out (see FadeCoveredLabels).
    void AddLabels(std::span<const WorldLabel> labels, const glm::vec3& right, const glm::vec3& up,
                   const glm::mat4& viewProjection);

    // The glyph quads a text command draws, after its vertexColors and modifier.
    void BuildText(const UiCommand& command, std::vector<UiVertex>& out);

    const std::vector<UiGpuVertex>& vertices() const { return vertices_; }
    int quads() const { return static_cast<int>(vertices_.size() / 4); }

private:
    void AddRect(const UiCommand& c);
    void AddImage(const UiCommand& c);
    void AddRoundedBox(const UiCommand& c, float radius, float topShade, float bottomShade);
    void AddText(const UiCommand& c);
    void Push(const glm::vec3& position, const glm::vec2& uv, const glm::vec4& color,
              const glm::vec4& params);
    // Lays the label's text out in text_ and returns the scale from layout units to metres.
    float LayOutLabel(const WorldLabel& label);
    // Where the text just laid out in text_ lands on screen, at `metresPerUnit`.
    LabelFootprint Footprint(const WorldLabel& label, float metresPerUnit, const glm::vec3& right,
                             const glm::vec3& up, const glm::mat4& viewProjection) const;

    // One label of the frame: its glyphs in labelGlyphs_, laid out once, and their scale to
    // metres once held to the screen-height limits.
    struct LabelPlan {
        std::size_t first = 0;
        std::size_t count = 0;
        float metresPerUnit = 0.0f;
    };

    const FontAtlas& font_;
    const SpriteAtlas& sprites_;
    TextLayout layout_;
    std::vector<UiVertex> text_;
    std::vector<UiGpuVertex> vertices_;
    std::vector<LabelFootprint> footprints_;
    std::vector<int> labelOrder_;
    std::vector<LabelPlan> labelPlans_;
    std::vector<UiVertex> labelGlyphs_;
};

}  // namespace seabed::gfx
