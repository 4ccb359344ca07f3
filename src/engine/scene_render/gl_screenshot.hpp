#pragma once
// Screenshots through the renderer: the last drawn frame again, offscreen at a multiple of the
// window's size, saved as PNG.
#include <cstdint>
#include <vector>

#include "platform/screenshot.hpp"

namespace seabed {

namespace gfx {
class GlRenderer;
}

class GlScreenshot final : public ScreenshotService {
public:
    explicit GlScreenshot(gfx::GlRenderer& renderer) : renderer_(&renderer) {}
    bool Capture(const std::string& path, int scale) override;
    // The window is closing: later captures fail instead of reaching a freed renderer.
    void Detach() { renderer_ = nullptr; }

private:
    gfx::GlRenderer* renderer_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace seabed
