#pragma once
// This frame's caustics as one tiling texture. The light on the sea floor is two layers of the
// caustic light map drifting apart; rather than every lit pixel of the scene reading both, they
// are added once a frame into a small tile (with its mip chain) that the scene reads once.
#include "engine/render/gl_api.hpp"
#include "engine/render/gl_shader.hpp"

namespace seabed::gfx {

class CausticTile {
public:
    CausticTile() = default;
    ~CausticTile();
    CausticTile(const CausticTile&) = delete;
    CausticTile& operator=(const CausticTile&) = delete;

    // False (logged) when the program or the framebuffer cannot be made.
    bool Init(GlslDialect dialect);
    // Redraws the tile for `time` from `lightMap`. Leaves the framebuffer, viewport, program and
    // texture unit 0's binding changed; blending and the depth test off.
    void Update(GLuint lightMap, float time);
    GLuint texture() const { return texture_; }

private:
    GlShader program_;
    GLint time_ = -1;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    GLuint emptyVao_ = 0;
    int levels_ = 0;
};

}  // namespace seabed::gfx
