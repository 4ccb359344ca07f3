#pragma once
// Streams a UiBuilder's quads into one dynamic vertex buffer and draws them with one call.
#include <vector>

#include "engine/render/gl_api.hpp"
#include "engine/render/quad_indices.hpp"
#include "engine/render/ui_builder.hpp"

namespace seabed::gfx {

class UiBatcher {
public:
    UiBatcher() = default;
    ~UiBatcher();
    UiBatcher(const UiBatcher&) = delete;
    UiBatcher& operator=(const UiBatcher&) = delete;

    // With the UI program bound and the atlases on their units.
    void Draw(const std::vector<UiGpuVertex>& vertices);

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    QuadIndices indices_;
};

}  // namespace seabed::gfx
