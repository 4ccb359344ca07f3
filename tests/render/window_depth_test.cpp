// A window opened without a depth buffer (low and medium draw the scene offscreen anyway) still
// shows a near object in front of a far one when the level asks for the scene straight in the
// window: the renderer notices and draws offscreen. Read back from the window itself, not from
// the renderer's own capture target.
#include <vector>

#include "engine/render/gl_api.hpp"
#include "render_fixture.hpp"

namespace seabed::test {
namespace {

TEST_F(RenderTest, NearHidesFarWithOrWithoutADepthBufferInTheWindow) {
    for (const bool depthBuffer : {true, false}) {
        {
            SdlWindow window;
            WindowOptions options = SmallHiddenWindow();
            options.depthBuffer = depthBuffer;
            ASSERT_TRUE(window.Open(options));
            GlRenderer renderer;
            ASSERT_TRUE(renderer.Init());
            // Drawn smallest first, so without depth testing the far cube would cover the
            // near one.
            const Mesh nearCube = MakeCube(2.0f, {1, 0, 0, 1});
            const Mesh farCube = MakeCube(8.0f, {0, 0, 1, 1});
            RenderFrame frame;
            BasicScene(frame);
            frame.quality = Quality::High;  // full size: straight into the window if it can
            DrawItem& nearItem = frame.items.Add();
            nearItem.mesh = &nearCube;
            nearItem.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
            DrawItem& farItem = frame.items.Add();
            farItem.mesh = &farCube;
            farItem.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 14));
            renderer.Render(frame, 320, 180);

            std::vector<std::uint8_t> rgba(320 * 180 * 4);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glReadPixels(0, 0, 320, 180, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            const glm::ivec4 centre = Pixel(rgba, 320, 160, 90);
            EXPECT_TRUE(centre.r > 90 && centre.r > 2 * centre.b)
                << (depthBuffer ? "with" : "without") << " a depth buffer: " << centre;
            EXPECT_TRUE(renderer.CheckGlErrors());
        }
        window_->MakeCurrent();
    }
}

}  // namespace
}  // namespace seabed::test
