/*
 * Turns a camera's position, rotation and lens values into the matrices and axes of one view. The
 * products come last: viewProjection needs both factors, and the inverse needs viewProjection.
 */
#include "engine/render/camera_math.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace seabed::gfx {

CameraMatrices ComputeCamera(const CameraState& camera, float aspect) {
    CameraMatrices m;
    const glm::quat rotation = glm::normalize(camera.rotation);
    m.position = camera.position;
    m.right = rotation * glm::vec3(1, 0, 0);
    m.up = rotation * glm::vec3(0, 1, 0);
    m.forward = rotation * glm::vec3(0, 0, 1);
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), camera.position) * glm::mat4_cast(rotation);
    // The mirror is applied after the inverse: a point 5 units ahead has z = +5 in camera space
    // and -5 in eye space.
    m.view = glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
    // Bad camera values from content would make a singular projection; keep them sane.
    const float nearPlane = std::max(camera.nearPlane, 1e-3f);
    // A near of 0.5 with a far of 0.2 gives a far of 0.505.
    const float farPlane = std::max(camera.farPlane, nearPlane * 1.01f);
    const float fov = std::clamp(camera.fovDegrees, 1.0f, 179.0f);
    m.projection =
        glm::perspectiveRH_NO(glm::radians(fov), std::max(aspect, 1e-3f), nearPlane, farPlane);
    m.viewProjection = m.projection * m.view;
    m.inverseViewProjection = glm::inverse(m.viewProjection);
    return m;
}

}  // namespace seabed::gfx
