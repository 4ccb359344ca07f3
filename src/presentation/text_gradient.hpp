#pragma once
// Two-colour gradient over a text label's glyph quads, bottom-to-top or left-to-right across the
// label's own extent. Replaces the colours the label would draw its glyphs with.
#include <span>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/types.hpp"
#include "platform/ui.hpp"

namespace seabed {

class TextGradient final : public Component {
public:
    enum class Type : int { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0;              // -1.5..1.5; positive values give more of the graphic EndColor
    Color StartColor{1, 1, 1, 1};  // top (Vertical) or right (Horizontal)
    Color EndColor{0, 0, 0, 1};    // bottom (Vertical) or left (Horizontal)

    // The colour of every vertex for glyph corners at `positions` (y up). False, with `out`
    // untouched, when there is nothing to colour or `type` is not a known axis. Colours are
    // blended in 8-bit steps so labels match what the artists picked in their tools.
    static bool ComputeColors(std::span<const Vec2> positions, Type type, float offset,
                              const Color& start, const Color& end, std::vector<Color>& out);

    // Called by the UI system whenever the label's mesh is rebuilt, with its glyph corners in
    // the order it generates them (4 per visible glyph). Stores the colours on the sibling Text.
    void ModifyMesh(std::span<const Vec2> positions);

    void Awake() override;
    // Rebuilds the colours from the layout service when the label or the effect changed.
    void LateUpdate() override;
    // A disabled effect gives the label back its own colours.
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v.field("GradientType", GradientType);
        v.field("Offset", Offset);
        v.field("StartColor", StartColor);
        v.field("EndColor", EndColor);
    }

private:
    // What the colours were last built for.
    struct Shown {
        std::string text;
        Rect rect;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::MiddleCenter;
        bool bold = false;
        Type type = Type::Vertical;
        float offset = 0;
        Color start, end;
        bool valid = false;
    };
    Shown shown_;
    std::vector<Vec2> corners_;
};

}  // namespace seabed
