#pragma once
// An offscreen colour + depth framebuffer: the reduced-resolution 3D image of the lower quality
// levels, and the enlarged image of a screenshot.
#include "engine/render/gl_api.hpp"

namespace seabed::gfx {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget() { Release(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size changed; false (logged) when GL refuses it.
    bool Ensure(int width, int height);
    void Release();
    GLuint framebuffer() const { return framebuffer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Scales the colour of `from` (0 = the window) onto `to` with linear filtering.
    static void Blit(GLuint from, int fromWidth, int fromHeight, GLuint to, int toWidth,
                     int toHeight);

private:
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace seabed::gfx
