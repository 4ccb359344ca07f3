/*
 * Redraws a frame through the attached renderer and writes it to a PNG, logging the cause and
 * returning false when the window is gone, no frame exists or the file can't be written.
 */
#include "engine/scene_render/gl_screenshot.hpp"

#include <algorithm>

#include "engine/render/gl_renderer.hpp"
#include "platform/log.hpp"

namespace seabed {

bool GlScreenshot::Capture(const std::string& path, int scale) {
    if (!renderer_) {
        log::Error("screenshot: the window is closed, {} not taken", path);
        return false;
    }
    // An out-of-range scale is clamped, not refused: 0 becomes 1 and 9 becomes 4.
    if (scale < 1 || scale > 4) {
        log::Error("screenshot: scale {} outside 1..4, using {}", scale, std::clamp(scale, 1, 4));
        scale = std::clamp(scale, 1, 4);
    }
    int width = 0, height = 0;
    if (!renderer_->Capture(scale, pixels_, width, height)) {
        log::Error("screenshot: no frame drawn yet to capture for {}", path);
        return false;
    }
    if (!gfx::GlRenderer::SavePng(path, pixels_, width, height)) {
        log::Error("screenshot: cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace seabed
