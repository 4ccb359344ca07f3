#pragma once
// The text layout service over the renderer's own text builder, so effects see exactly the
// glyph quads that will be drawn.
#include <vector>

#include "engine/render/render_frame.hpp"
#include "platform/text_layout.hpp"

namespace seabed {

namespace gfx {
class GlRenderer;
}

class GlTextLayout final : public TextLayoutService {
public:
    explicit GlTextLayout(gfx::GlRenderer& renderer) : renderer_(&renderer) {}
    void GlyphCorners(const Text& text, const Rect& rect, std::vector<Vec2>& cornersYUp) override;
    // The window is closing: later layouts come back empty.
    void Detach() { renderer_ = nullptr; }

private:
    gfx::GlRenderer* renderer_;
    gfx::UiCommand command_;
    std::vector<gfx::UiVertex> vertices_;
};

}  // namespace seabed
