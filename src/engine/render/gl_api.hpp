#pragma once
// The OpenGL entry points the renderer uses. On the desktop they come through libepoxy, which
// resolves whichever of desktop GL or GL ES the driver gave; in the browser the context is
// always WebGL 2, whose functions are the GL ES 3.0 ones, linked directly.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace seabed::gfx {

// The current context's version as major * 10 + minor (33 for 3.3, 30 for ES 3.0).
int GlVersion();
// True for desktop OpenGL, false for GL ES (and so WebGL).
bool GlIsDesktop();

}  // namespace seabed::gfx
