#include "engine/scene_render/gl_text_layout.hpp"

#include "engine/render/gl_renderer.hpp"
#include "engine/scene_render/ui_collector.hpp"
#include "platform/ui.hpp"

namespace seabed {

void GlTextLayout::GlyphCorners(const Text& text, const Rect& rect, std::vector<Vec2>& cornersYUp) {
    if (!renderer_) {
        cornersYUp.clear();
        return;
    }
    // Lay out at one pixel per reference unit on a canvas-high screen, then flip y back up.
    const int height = static_cast<int>(Canvas::kReferenceHeight);
    command_.Reset();
    UiCollector::SetText(text, UiCollector::ToPixels(rect, 1.0f, height), 1.0f, command_);
    renderer_->BuildTextMesh(command_, vertices_);
    cornersYUp.resize(vertices_.size());
    for (std::size_t i = 0; i < vertices_.size(); ++i)
        cornersYUp[i] = {vertices_[i].position.x,
                         static_cast<float>(height) - vertices_[i].position.y};
}

}  // namespace seabed
