#include "engine/render/caustic_tile.hpp"

#include "engine/render/shader_sources.hpp"
#include "platform/log.hpp"

namespace seabed::gfx {
namespace {
// Texels across the tile, as many as the light map has: its lines stay as thin.
constexpr int kTileSize = 256;
// Mip levels drawn, down to 8 x 8: smaller ones would only be seen past the caustics' reach.
constexpr int kTileLevels = 6;
}  // namespace

CausticTile::~CausticTile() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
}

bool CausticTile::Init(GlslDialect dialect) {
    if (!program_.Build("caustic tile", dialect, shaders::kCausticTileVertex,
                        shaders::kCausticTileFragment)) {
        return false;
    }
    time_ = program_.Uniform("uTime");
    program_.Use();
    glUniform1i(program_.Uniform("uLightMap"), 0);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    for (int level = 0; level < kTileLevels; ++level) {
        const int size = kTileSize >> level;
        glTexImage2D(GL_TEXTURE_2D, level, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kTileLevels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Read on every lit pixel within reach: bilinear from the nearest mip.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log::Error("renderer: caustic tile framebuffer incomplete (status {})", status);
        return false;
    }
    glGenVertexArrays(1, &emptyVao_);
    levels_ = kTileLevels;
    return true;
}

void CausticTile::Update(GLuint lightMap, float time) {
    if (levels_ == 0) return;
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    program_.Use();
    glUniform1f(time_, time);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, lightMap);
    glBindVertexArray(emptyVao_);
    // Each level is drawn from the light map itself, which picks its own matching mip: no
    // driver mip generation (a shader compiled at first use on software GL), no blur of a blur.
    for (int level = 0; level < levels_; ++level) {
        const int size = kTileSize >> level;
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_,
                               level);
        glViewport(0, 0, size, size);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
}

}  // namespace seabed::gfx
