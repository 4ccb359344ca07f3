#pragma once
// The camera's matrices for GL. The object model's world is left-handed (+Z forward); GL's eye
// space looks down -Z, so the view matrix mirrors z. The mirror keeps what the camera shows
// as it is, and front faces stay clockwise on screen (glFrontFace(GL_CW)).
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/render_frame.hpp"

namespace seabed::gfx {

struct CameraMatrices {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 inverseViewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
};

CameraMatrices ComputeCamera(const CameraState& camera, float aspect);

}  // namespace seabed::gfx
