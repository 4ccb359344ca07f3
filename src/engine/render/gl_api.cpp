/*
 * Answers version and dialect questions about the current context, through epoxy outside the
 * browser.
 */
#include "engine/render/gl_api.hpp"

#include <cstdio>

namespace seabed::gfx {

#ifdef __EMSCRIPTEN__
// WebGL 2 reports itself as "OpenGL ES 3.0 (WebGL 2.0 ...)".
int GlVersion() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // Missing or unparsable text yields 0, which GlRenderer::Init rejects as too old.
    if (text == nullptr || std::sscanf(text, "OpenGL ES %d.%d", &major, &minor) != 2) return 0;
    return major * 10 + minor;
}

bool GlIsDesktop() { return false; }
#else
int GlVersion() { return epoxy_gl_version(); }

bool GlIsDesktop() { return epoxy_is_desktop_gl(); }
#endif

}  // namespace seabed::gfx
