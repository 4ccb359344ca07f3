/*
 * Owns a colour and a depth renderbuffer behind one framebuffer, and copies colour between
 * framebuffers. Ensure has to succeed before the framebuffer name is of use; it returns at once
 * while the size stays the same and otherwise releases the old objects before making new ones. A
 * failed Ensure leaves the target empty, with its names and sizes at zero, so the next call tries
 * again.
 */
#include "engine/render/render_target.hpp"

#include <string>

#include "platform/log.hpp"

namespace seabed::gfx {

bool RenderTarget::Ensure(int width, int height) {
    if (framebuffer_ != 0 && width == width_ && height == height_) return true;
    Release();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        log::Error("renderer: offscreen image {}x{} is beyond this GPU's limit {}", width, height,
                   maxSize);
        return false;
    }
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // After a rebuild the window's framebuffer is bound, whether or not the check passed, so
    // callers must bind this target themselves before drawing into it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::Error("renderer: offscreen framebuffer incomplete (status {})", status);
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::Release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (color_ != 0) glDeleteRenderbuffers(1, &color_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

void RenderTarget::Blit(GLuint from, int fromWidth, int fromHeight, GLuint to, int toWidth,
                        int toHeight) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // At the same size a plain copy: no texel falls between two.
    const bool sameSize = fromWidth == toWidth && fromHeight == toHeight;
    glBlitFramebuffer(0, 0, fromWidth, fromHeight, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT,
                      sameSize ? GL_NEAREST : GL_LINEAR);
    // Binds `to` for reading as well as drawing; otherwise later reads would still come from
    // `from`.
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

}  // namespace seabed::gfx
