#pragma once
// Streams a UiBuilder's quads into one dynamic vertex buffer and draws them in order, one call
// per run of quads of the same kind, each with the program of its kind: a software renderer
// shades a pixel with everything its program holds, so a sprite does not pay for the
// distance-field text and rounded-rect maths it does not use.
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/gl_api.hpp"
#include "engine/render/gl_shader.hpp"
#include "engine/render/quad_indices.hpp"
#include "engine/render/ui_builder.hpp"

namespace seabed::gfx {

// The UI program of each quad kind (the sprite atlas on texture unit 0, the font on unit 1).
class UiPrograms {
public:
    // Builds the common kinds; false when one does not build.
    bool Build(GlslDialect dialect);
    // Binds the program of `kind` with `matrix` (UI pixels or the 3D camera for labels),
    // building it on first use; false when it does not build (logged once).
    bool Use(int kind, const glm::mat4& matrix, std::uint64_t stamp);

private:
    bool BuildKind(int kind);

    GlslDialect dialect_ = GlslDialect::Desktop330;
    GlShader shaders_[kUiKinds];
    bool tried_[kUiKinds] = {};
    bool ok_[kUiKinds] = {};
    GLint matrix_[kUiKinds] = {};
    std::uint64_t matrixStamp_[kUiKinds] = {};
};

class UiBatcher {
public:
    UiBatcher() = default;
    ~UiBatcher();
    UiBatcher(const UiBatcher&) = delete;
    UiBatcher& operator=(const UiBatcher&) = delete;

    // With the atlases bound (see UiPrograms). `stamp` changes whenever `matrix` may have.
    void Draw(const std::vector<UiGpuVertex>& vertices, UiPrograms& programs,
              const glm::mat4& matrix, std::uint64_t stamp);
    // Draw calls the last Draw made.
    int runs() const { return runs_; }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    QuadIndices indices_;
    int runs_ = 0;
};

}  // namespace seabed::gfx
