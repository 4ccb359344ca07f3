#pragma once
// A window and renderer shared by the tests that draw, plus meshes to draw. Skips when there is
// no display (run the program under xvfb-run -a -s "-screen 0 1280x720x24").
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/render/gl_renderer.hpp"
#include "engine/window/sdl_window.hpp"
#include "platform/log.hpp"
#include "platform/mesh.hpp"

// Readable pixels in failure messages.
namespace glm {
inline std::ostream& operator<<(std::ostream& os, const ivec4& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const ivec3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace glm

namespace seabed::test {
using namespace seabed::gfx;

inline bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// A cube of side `size` with each face wound clockwise seen from outside.
inline Mesh MakeCube(float size, const glm::vec4& color) {
    Mesh m;
    m.name = "test cube";
    const float h = size * 0.5f;
    const glm::vec3 normals[6] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0},
                                  {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const glm::vec3& n : normals) {
        const glm::vec3 up = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        const glm::vec3 right = glm::cross(up, -n);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        for (const glm::vec2 k :
             {glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
            m.vertices.push_back((n + right * k.x + up * k.y) * h);
            m.colors.push_back(color);
            m.uvs.push_back({(k.x + 1) * 0.5f, (1 - k.y) * 0.5f});
        }
        for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
    }
    m.RecalculateNormals();
    return m;
}

// A square in the z = 0 plane facing -z (towards a camera at -z), or facing away if `flipped`.
inline Mesh MakeQuad(float size, bool flipped) {
    Mesh m;
    const float h = size * 0.5f;
    m.vertices = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
    m.indices = flipped ? std::vector<std::uint32_t>{0, 2, 1, 0, 3, 2}
                        : std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3};
    m.RecalculateNormals();
    return m;
}

// A second, small window of a test's own, shown to nobody.
inline WindowOptions SmallHiddenWindow() {
    WindowOptions options;
    options.width = 320;
    options.height = 180;
    options.hidden = true;
    options.vsync = false;
    return options;
}

class RenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!HaveDisplay()) return;
        log::SetQuiet(true);
        window_ = new SdlWindow();
        WindowOptions options;
        options.vsync = false;
        if (!window_->Open(options)) return;
        renderer_ = new GlRenderer();
        ready_ = renderer_->Init();
    }
    static void TearDownTestSuite() {
        delete renderer_;
        delete window_;
        renderer_ = nullptr;
        window_ = nullptr;
        ready_ = false;
        log::SetQuiet(false);
    }
    void SetUp() override {
        if (!HaveDisplay()) {
            GTEST_SKIP() << "no DISPLAY: run this test program under xvfb-run -a -s \"-screen 0 "
                            "1280x720x24\"";
        }
        ASSERT_TRUE(ready_) << "window or renderer failed to start on this display";
    }

    // The camera at the origin looking along +z, the sun from above.
    static void BasicScene(RenderFrame& frame) {
        frame.Clear();
        frame.camera = {};
        frame.camera.position = {0, 0, 0};
        frame.camera.fovDegrees = 60;
        frame.quality = Quality::High;
        frame.time = 1.0f;
    }
    static glm::ivec4 Pixel(const std::vector<std::uint8_t>& rgba, int w, int x, int y) {
        const std::size_t at = (static_cast<std::size_t>(y) * w + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }

    static SdlWindow* window_;
    static GlRenderer* renderer_;
    static bool ready_;
};

}  // namespace seabed::test
