#pragma once
// Expands the frame's particles into camera-facing quads in one dynamic vertex buffer and draws
// them with one call (premultiplied alpha: soft and bubble particles cover, glow adds).
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/frame_list.hpp"
#include "engine/render/gl_api.hpp"
#include "engine/render/quad_indices.hpp"
#include "engine/render/render_frame.hpp"

namespace seabed::gfx {

class ParticleBatcher {
public:
    ParticleBatcher() = default;
    ~ParticleBatcher();
    ParticleBatcher(const ParticleBatcher&) = delete;
    ParticleBatcher& operator=(const ParticleBatcher&) = delete;

    // With the particle program bound; `right` and `up` are the camera's axes.
    void Draw(const FrameList<Particle>& particles, const glm::vec3& right, const glm::vec3& up);

private:
    struct Vertex {
        float position[3];
        float corner[3];  // x, y in -1..1 across the quad; z the shape
        std::uint8_t color[4];
    };
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    QuadIndices indices_;
    std::vector<Vertex> vertices_;
};

}  // namespace seabed::gfx
