// Drawing into a real window (under Xvfb with Mesa's software GL) and reading the picture back.
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/render/gl_api.hpp"
#include "render_fixture.hpp"

namespace seabed::test {
using namespace seabed::gfx;

// These statics are the storage for the fixture's shared window and renderer. SetUpTestSuite fills
// them once and TearDownTestSuite deletes the renderer before the window, so the tests below share
// one GL context, and a test that makes another context current must hand it back.
SdlWindow* RenderTest::window_ = nullptr;
GlRenderer* RenderTest::renderer_ = nullptr;
bool RenderTest::ready_ = false;

namespace {

// Red has to exceed 90 and be more than twice both green and blue, which tolerates shading and fog
// where an exact match would not. (200, 90, 60) passes; (200, 100, 60) fails because 200 > 200 is
// false.
bool Reddish(const glm::ivec4& p) { return p.r > 90 && p.r > 2 * p.g && p.r > 2 * p.b; }

TEST_F(RenderTest, CaptureAtTwiceTheSizeShowsSceneAndUi) {
    const Mesh cube = MakeCube(2.0f, {1, 0, 0, 1});
    RenderFrame frame;
    BasicScene(frame);
    DrawItem& item = frame.items.Add();
    item.mesh = &cube;
    item.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
    // Rotating after translating multiplies on the right, so the cube turns about its own centre
    // and stays 5 units ahead instead of swinging around the camera.
    item.world = glm::rotate(item.world, 0.4f, glm::vec3(0, 1, 0));
    frame.AddRect({40, 40, 200, 100}, {0, 0, 1, 1});
    frame.AddRect({40, 200, 200, 100}, {0, 1, 0, 1}, 20.0f);
    frame.AddText({300, 560, 600, 120}, "Seabed Racer", 64, {1, 1, 1, 1}).bold = true;

    const glm::ivec2 size = window_->DrawableSize();
    renderer_->Render(frame, size.x, size.y);
    window_->Swap();
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    // Capture is called after Swap here and without one in later tests, so it must yield the last
    // rendered frame either way.
    ASSERT_TRUE(renderer_->Capture(2, rgba, w, h));
    ASSERT_EQ(w, size.x * 2);
    ASSERT_EQ(h, size.y * 2);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(w) * h * 4);

    EXPECT_TRUE(Reddish(Pixel(rgba, w, w / 2, h / 2))) << Pixel(rgba, w, w / 2, h / 2);
    // The open water around the cube is the blue-green fog, not the cube's red.
    const glm::ivec4 water = Pixel(rgba, w, w - 40, h / 2);
    EXPECT_FALSE(Reddish(water));
    EXPECT_GT(water.g + water.b, water.r * 2);
    // Rect colours at twice the UI coordinates (rows top to bottom), rounded corners clear.
    EXPECT_EQ(Pixel(rgba, w, 280, 180), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(Pixel(rgba, w, 280, 500), glm::ivec4(0, 255, 0, 255));
    // This is UI point (41, 201), one unit inside the rect's corner. The corner arc's centre is
    // (60, 220), about 26.9 units away and beyond the radius of 20, so the fill must not reach it.
    EXPECT_NE(Pixel(rgba, w, 82, 402), glm::ivec4(0, 255, 0, 255));
    int white = 0;
    // The text box {300, 560, 600, 120} doubled gives x 600 to 1800 and y 1120 to 1360. Counting
    // near-white pixels proves that glyphs were drawn without depending on their exact shapes.
    for (int y = 1120; y < 1360; ++y) {
        for (int x = 600; x < 1800; ++x) {
            const glm::ivec4 p = Pixel(rgba, w, x, y);
            if (p.r > 230 && p.g > 230 && p.b > 230) ++white;
        }
    }
    EXPECT_GT(white, 2000);
    EXPECT_TRUE(renderer_->CheckGlErrors());

    const std::string path = ::testing::TempDir() + "seabed_capture.png";
    ASSERT_TRUE(GlRenderer::SavePng(path, rgba, w, h));
    // Binary mode matters because the PNG signature contains \r\n, which a text stream may
    // translate on some platforms.
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::remove(path.c_str());
    EXPECT_FALSE(GlRenderer::SavePng(path, rgba, w + 1, h));  // size does not match the pixels
}

TEST_F(RenderTest, FrontFacesAreClockwiseAndBackFacesCulledUnlessDoubleSided) {
    const Mesh front = MakeQuad(2.0f, false);
    const Mesh back = MakeQuad(2.0f, true);
    RenderFrame frame;
    BasicScene(frame);
    frame.fogDensity = 0.0f;
    // Each item stores only the address of its mesh, so the quads must outlive Render. Unlit
    // colour and zero fog keep the red pure, leaving culling as the one thing that can remove it.
    auto add = [&](const Mesh& mesh, float x, bool doubleSided) {
        DrawItem& item = frame.items.Add();
        item.mesh = &mesh;
        item.world = glm::translate(glm::mat4(1.0f), glm::vec3(x, 0, 6));
        item.color = {1, 0, 0, 1};
        item.unlit = true;
        item.doubleSided = doubleSided;
    };
    // The sample columns follow from these x values. With a 60 degree vertical field and 360 rows
    // the focal length is 180 / tan 30 = 312 pixels, so x = 2.5 at z = 6 lands 312 * 2.5 / 6 = 130
    // pixels from the centre.
    add(front, -2.5f, false);
    add(back, 0.0f, false);
    add(back, 2.5f, true);
    renderer_->Render(frame, 640, 360);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer_->Capture(1, rgba, w, h));
    // +x is to the right on screen (the world is left-handed, as the object model's).
    EXPECT_TRUE(Reddish(Pixel(rgba, w, w / 2 - 130, h / 2)));
    EXPECT_FALSE(Reddish(Pixel(rgba, w, w / 2, h / 2)));
    EXPECT_TRUE(Reddish(Pixel(rgba, w, w / 2 + 130, h / 2)));
}

// A circuit-long mesh is drawn only where the camera sees it: the chunks behind are left out,
// and what is ahead still shows.
TEST_F(RenderTest, ABigMeshSendsOnlyThePartsInView) {
    Mesh strip;
    constexpr int kQuads = 2000;  // 4,000 triangles from 1 km behind the camera to 1 km ahead
    for (int i = 0; i < kQuads; ++i) {
        // Quad i spans z to z + 1: i = 0 starts at -1000 and i = 1999 ends at 1000, which puts the
        // camera at the middle of the strip.
        const float z = static_cast<float>(i - kQuads / 2);
        const auto base = static_cast<std::uint32_t>(strip.vertices.size());
        for (const glm::vec3 corner : {glm::vec3(-1, -1, z), glm::vec3(1, -1, z),
                                       glm::vec3(1, -1, z + 1), glm::vec3(-1, -1, z + 1)})
            strip.vertices.push_back(corner);
        for (const std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) strip.indices.push_back(base + k);
    }
    RenderFrame frame;
    BasicScene(frame);
    frame.fogDensity = 0.0f;
    DrawItem& item = frame.items.Add();
    item.mesh = &strip;
    item.color = {1, 0, 0, 1};
    item.unlit = true;
    // Double-sided, so the result does not depend on which way the strip is wound.
    item.doubleSided = true;
    renderer_->Render(frame, 640, 360);
    const int drawn = renderer_->lastStats().triangles;
    EXPECT_GT(drawn, 0);
    // The limit is 4000 * 6 / 10 = 2400 triangles. About 2000 lie ahead of the camera, and the
    // remainder allows for whole chunks that straddle it.
    EXPECT_LT(drawn, kQuads * 2 * 6 / 10);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer_->Capture(1, rgba, w, h));
    // Row 315 is 135 pixels below the horizon, where a floor 1 unit down is seen at 312 / 135 =
    // 2.3 units; the next check, 4 pixels below it, looks about 78 units away.
    EXPECT_TRUE(Reddish(Pixel(rgba, w, w / 2, h * 7 / 8)));  // the strip just ahead
    EXPECT_TRUE(Reddish(Pixel(rgba, w, w / 2, h / 2 + 4)));  // and far down it
}

TEST_F(RenderTest, ReducedResolutionIsUpscaledToTheWindow) {
    const Mesh cube = MakeCube(2.0f, {1, 0, 0, 1});
    RenderFrame frame;
    BasicScene(frame);
    DrawItem& item = frame.items.Add();
    item.mesh = &cube;
    item.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
    frame.AddRect({0, 0, 64, 64}, {1, 1, 0, 1});
    for (const Quality q : {Quality::Low, Quality::Medium, Quality::High}) {
        frame.quality = q;
        renderer_->Render(frame, 1280, 720);
        std::uint8_t centre[4] = {}, corner[4] = {};
        // GL counts rows from the bottom, so y = 710 of 720 falls near the top, inside the 64-unit
        // yellow square. The reads come before Swap because the back buffer's contents are
        // undefined after it.
        glReadPixels(640, 360, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, centre);
        glReadPixels(10, 710, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, corner);  // UI's top-left
        EXPECT_TRUE(Reddish({centre[0], centre[1], centre[2], 255})) << static_cast<int>(q);
        EXPECT_EQ(glm::ivec3(corner[0], corner[1], corner[2]), glm::ivec3(255, 255, 0));
        window_->Swap();
    }
    EXPECT_TRUE(renderer_->CheckGlErrors());
}

// Every kind of content at once: nothing may fail, and bad data is skipped.
TEST_F(RenderTest, FullFrameWithEveryKindOfContentAndBadData) {
    const Mesh cube = MakeCube(1.0f, {1, 1, 1, 1});
    Mesh broken = MakeCube(1.0f, {1, 1, 1, 1});
    // The cube has 24 vertices, so 9999 points far past the end; the two indices after it complete
    // one bad triangle, making 39 indices in all.
    broken.indices.push_back(9999);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    broken.colors.pop_back();  // not one per vertex: ignored
    Mesh empty;
    RenderFrame frame;
    BasicScene(frame);
    const char* textures[] = {"", "arrows", "road", "sand", "checker", "caustics", "blob", "nope"};
    int n = 0;
    for (const char* texture : textures) {
        for (const bool transparent : {false, true}) {
            DrawItem& item = frame.items.Add();
            item.mesh = &cube;
            // Integer division lays the 16 cubes out in a 4 x 4 grid: n = 5 gives column 1, row 1,
            // at (-0.5, -0.5).
            item.world = glm::translate(glm::mat4(1.0f), glm::vec3(n % 4 - 1.5f, n / 4 - 1.5f, 8));
            item.texture = texture;
            item.transparent = transparent;
            item.color = {1, 1, 1, transparent ? 0.5f : 1.0f};
            item.shininess = 0.5f;
            ++n;
        }
    }
    frame.items.Add().mesh = &broken;
    frame.items.Add().mesh = &empty;
    frame.items.Add().mesh = nullptr;
    // Twenty lights are more than a 16-bit light mask has bits for.
    for (int i = 0; i < 20; ++i) {
        PointLight& light = frame.pointLights.Add();
        light.position = {i * 0.2f, 0, 7};
        light.color = {1, 0.2f, 0.2f};
    }
    for (int i = 0; i < 30; ++i) {
        Particle& p = frame.particles.Add();
        p.position = {i * 0.1f - 1.5f, 1, 5};
        p.size = 0.3f;
        p.shape = static_cast<ParticleShape>(i % 3);
    }
    WorldLabel& label = frame.labels.Add();
    label.position = {0, 1.5f, 6};
    label.text = "1st";
    float x = 0;
    for (const char* sprite :
         {"circle", "star", "arrowLeft", "arrowRight", "pedalGas", "pedalBrake", "nitro", "wheel",
          "pause", "coin", "lock", "panel", "button", "unknown"}) {
        UiCommand& image = frame.AddImage({x, 600, 80, 80}, sprite, {1, 1, 1, 1});
        // x grows by 85, so x / 80 truncates to the sprite's index for all fourteen: 0, 1, 2, 3,
        // then 340 / 80 = 4, which wraps to 0. Neighbouring sprites thus get different fill
        // methods.
        image.fill = static_cast<FillMethod>(static_cast<int>(x / 80) % 4);
        image.fillAmount = 0.6f;
        image.rotationDegrees = 15.0f;
        x += 85;
    }
    frame.AddText({0, 0, 300, 40}, "", 20, {1, 1, 1, 1});
    // The bytes FF and FE never occur in valid UTF-8, so this exercises decoding of malformed
    // text.
    frame.AddText({0, 0, 300, 40}, "\xFF\xFE", 20, {1, 1, 1, 1});
    renderer_->Render(frame, 1280, 720);
    window_->Swap();
    EXPECT_GE(renderer_->lastStats().drawCalls, 16);
    // At least 192 triangles: 16 cubes of 12 each, whatever else the frame adds.
    EXPECT_GT(renderer_->lastStats().triangles, 16 * 12 - 1);
    EXPECT_TRUE(renderer_->CheckGlErrors());

    // A destroyed mesh can be forgotten, and a changed one is uploaded again.
    renderer_->ForgetMesh(&cube);
    renderer_->ForgetMesh(&empty);
    // Cutting back to 36 indices drops the bad triangle. The mesh keeps its address, so
    // MarkChanged is what signals the new contents.
    broken.indices.resize(36);
    broken.MarkChanged();
    renderer_->Render(frame, 1280, 720);
    EXPECT_TRUE(renderer_->CheckGlErrors());
}

TEST_F(RenderTest, CaptureScaleIsKeptSane) {
    RenderFrame frame;
    BasicScene(frame);
    renderer_->Render(frame, 320, 180);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer_->Capture(0, rgba, w, h));  // below 1 captures at the window size
    // The expected size is the one passed to Render.
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, 180);
}

}  // namespace
}  // namespace seabed::test

namespace seabed::test {
namespace {

// The phones' API: every program must also build as GLSL ES 3.00 and draw the same picture.
TEST_F(RenderTest, ShadersBuildAndDrawOnAnEsContext) {
    {
        // The inner block destroys the renderer first and then this window, so the GL objects go
        // while their context still exists; only then is the shared window made current again.
        SdlWindow es;
        WindowOptions options = SmallHiddenWindow();
        options.gles = true;
        ASSERT_TRUE(es.Open(options));
        if (es.contextDescription() != "OpenGL ES 3.0") {
            // GTEST_SKIP returns from the test at once, so the MakeCurrent at the end would not
            // run; without this call later tests would lose the shared context.
            window_->MakeCurrent();
            GTEST_SKIP() << "this driver offers no OpenGL ES 3 context";
        }
        GlRenderer renderer;
        ASSERT_TRUE(renderer.Init());
        const Mesh cube = MakeCube(2.0f, {1, 0, 0, 1});
        RenderFrame frame;
        BasicScene(frame);
        DrawItem& item = frame.items.Add();
        item.mesh = &cube;
        item.world = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, 5));
        item.shininess = 0.5f;
        PointLight& light = frame.pointLights.Add();
        light.position = {0, 0, 3};
        frame.particles.Add().position = {0, 1, 4};
        frame.labels.Add().text = "1st";
        frame.AddText({0, 0, 200, 40}, "Go", 30, {1, 1, 1, 1});
        UiCommand& fill = frame.AddImage({0, 100, 60, 60}, "nitro", {1, 1, 1, 1});
        fill.fill = FillMethod::Radial;
        fill.fillAmount = 0.5f;
        // Going through each quality draws the same content under ES at all three settings. High
        // comes last, so that is the picture captured below.
        for (const Quality q : {Quality::Low, Quality::Medium, Quality::High}) {
            frame.quality = q;
            renderer.Render(frame, 320, 180);
        }
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(renderer.Capture(1, rgba, w, h));
        EXPECT_TRUE(Reddish(Pixel(rgba, w, w / 2, h / 2))) << Pixel(rgba, w, w / 2, h / 2);
        EXPECT_TRUE(renderer.CheckGlErrors());
    }
    window_->MakeCurrent();
}

}  // namespace
}  // namespace seabed::test
