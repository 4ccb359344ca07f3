/*
 * Keeps one element buffer filled with two triangles per quad and refills it only when a caller
 * asks for more quads than it holds.
 */
#include "engine/render/quad_indices.hpp"

#include <cstdint>
#include <vector>

namespace seabed::gfx {

QuadIndices::~QuadIndices() {
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
}

void QuadIndices::Bind(int quads) {
    if (buffer_ == 0) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer_);
    if (quads <= capacity_) return;
    // Doubling from 256 keeps refills rare: a request for 600 quads fills 1024, or 6144 indices,
    // and later requests up to 1024 only bind.
    int capacity = capacity_ > 0 ? capacity_ : 256;
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices(static_cast<std::size_t>(capacity) * 6);
    for (int q = 0; q < capacity; ++q) {
        const auto base = static_cast<std::uint32_t>(q * 4);
        const std::size_t at = static_cast<std::size_t>(q) * 6;
        indices[at + 0] = base;
        indices[at + 1] = base + 1;
        indices[at + 2] = base + 2;
        indices[at + 3] = base;
        indices[at + 4] = base + 2;
        indices[at + 5] = base + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    capacity_ = capacity;
}

}  // namespace seabed::gfx
