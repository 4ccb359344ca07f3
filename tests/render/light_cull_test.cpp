// Which draws are sent and which point lights reach them: spheres that meet count, scaled and
// moved meshes included; a sphere is culled only when wholly outside the view.
#include "engine/render/light_cull.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

namespace seabed::gfx {
namespace {

TEST(LightCull, ALightReachesAnItemWhenTheirSpheresMeet) {
    const std::vector<LightSphere> lights = {
        {{0, 0, 0}, 2.0f},   // at the mesh
        {{10, 0, 0}, 2.0f},  // 10 m off: needs the mesh to reach 8 m
        {{0, 0, 40}, 5.0f},  // far
    };
    const MeshSphere unit{{0, 0, 0}, 1.0f};
    struct Case {
        const char* what;
        glm::mat4 world;
        std::uint16_t mask;
    };
    const Case cases[] = {
        {"in place", glm::mat4(1.0f), 0b001},
        {"scaled up to reach the second", glm::scale(glm::mat4(1.0f), glm::vec3(9, 1, 1)), 0b011},
        {"moved next to the third", glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 35)), 0b100},
        {"between, out of reach of all", glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 20)), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LightsReaching(WorldSphere(c.world, unit), lights), c.mask) << c.what;
    }
    // A mesh whose sphere sits off its origin is tested where the sphere is.
    EXPECT_EQ(LightsReaching(WorldSphere(glm::mat4(1.0f), MeshSphere{{10, 0, 0}, 0.5f}), lights),
              0b010);
}

TEST(ViewCull, ASphereIsSkippedOnlyWhenWhollyOutsideTheView) {
    // GL eye space: the camera at the origin looks down -z, 90 degrees each way, 1 to 100 m.
    const ViewFrustum view(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f));
    struct Case {
        const char* what;
        MeshSphere sphere;
        bool seen;
    };
    const Case cases[] = {
        {"straight ahead", {{0, 0, -10}, 1}, true},
        {"behind the camera", {{0, 0, 10}, 1}, false},
        {"behind but big enough to reach the view", {{0, 0, 3}, 5}, true},
        {"far off to the side", {{-30, 0, -10}, 1}, false},
        {"across the side plane", {{-10.5f, 0, -10}, 1}, true},
        {"past the far plane", {{0, 0, -110}, 5}, false},
        {"above the view", {{0, 25, -10}, 2}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(view.Sees(c.sphere), c.seen) << c.what;
}

}  // namespace
}  // namespace seabed::gfx
