#pragma once
// An element buffer of the pattern (0 1 2, 0 2 3) per quad, grown on demand; the batchers draw
// all their quads with one call through it.
#include "engine/render/gl_api.hpp"

namespace seabed::gfx {

class QuadIndices {
public:
    QuadIndices() = default;
    ~QuadIndices();
    QuadIndices(const QuadIndices&) = delete;
    QuadIndices& operator=(const QuadIndices&) = delete;

    // Binds the buffer to GL_ELEMENT_ARRAY_BUFFER (of the bound VAO) with room for `quads`.
    void Bind(int quads);

private:
    GLuint buffer_ = 0;
    int capacity_ = 0;
};

}  // namespace seabed::gfx
