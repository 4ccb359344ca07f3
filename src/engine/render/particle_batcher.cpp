/*
 * Builds four vertices per visible particle on the CPU, uploads them all and draws them as indexed
 * triangles. The vertex vector is cleared but keeps its capacity, so steady frames reuse its
 * memory. GL objects are created by the first Draw that has something to show, so an unused
 * batcher owns no vertex array or vertex buffer of its own. Particles are written in list order,
 * with no sorting here.
 */
#include "engine/render/particle_batcher.hpp"

#include <cstddef>
#include <glm/common.hpp>

namespace seabed::gfx {
namespace {
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

ParticleBatcher::~ParticleBatcher() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
}

void ParticleBatcher::Draw(const FrameList<Particle>& particles, const glm::vec3& right,
                           const glm::vec3& up) {
    vertices_.clear();
    static constexpr float kCorners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (const Particle& p : particles) {
        // Particles without size or opacity are dropped before they cost any vertices.
        if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
        const float half = p.size * 0.5f;
        // The shape is the same at all four corners, so interpolation across the quad leaves it
        // unchanged.
        const float shape = static_cast<float>(p.shape);
        const std::uint8_t color[4] = {ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b),
                                       ToByte(p.color.a)};
        for (const auto& k : kCorners) {
            // Corners run -1 to 1, so half the size scales them: size 2 with unit axes gives a
            // quad 2 wide around the position.
            const glm::vec3 at = p.position + right * (k[0] * half) + up * (k[1] * half);
            vertices_.push_back({{at.x, at.y, at.z},
                                 {k[0], k[1], shape},
                                 {color[0], color[1], color[2], color[3]}});
        }
    }
    const int quads = static_cast<int>(vertices_.size() / 4);
    if (quads == 0) return;
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, corner)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The buffer is respecified whole each time, so it grows or shrinks with the particle count.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Comes after the VAO bind because GL keeps the element buffer binding in the VAO, and the
    // draw below takes its indices from there.
    indices_.Bind(quads);
    glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

}  // namespace seabed::gfx
