// The bridge from the World to the renderer's frame: poses, colours, built-in shapes and the UI
// converted from reference units (y up) to window pixels (y down).
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "../core/test_world.hpp"
#include "engine/scene_render/scene_renderer.hpp"
#include "platform/camera.hpp"
#include "platform/light.hpp"
#include "platform/material.hpp"
#include "platform/rendering.hpp"
#include "platform/transform.hpp"
#include "platform/ui.hpp"

namespace seabed::test {
namespace {

using gfx::UiCommandType;

// Builds one small scene, has SceneRenderer turn it into a RenderFrame and checks the draw items
// and UI commands that come out, without drawing anything. SetUp creates a camera, a sun, a cube
// and a canvas holding an image button with a label, then runs one world frame. Each test may
// change that scene through the stored pointers and then calls Fill, since the frame shows nothing
// of a change until it is filled again. The same frame object is reused, so every fill has to
// replace the earlier contents, not add to them.
struct SceneRenderTest : ::testing::Test {
    TestWorld t;
    // Refers into t, so t has to be declared first.
    World& world = t.world;
    SceneRenderer renderer;
    gfx::RenderFrame frame;

    GameObject* canvas = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;

    void SetUp() override {
        GameObject* cam = world.CreateObject("Camera");
        cam->transform().localPosition = {0, 1, -5};
        cam->AddComponent<Camera>()->fieldOfView = 50;

        GameObject* sun = world.CreateObject("Sun");
        sun->transform().SetLocalEulerAngles({90, 0, 0});
        sun->AddComponent<Light>()->type = LightType::Directional;

        GameObject* cube = world.CreateObject("Cube");
        cube->transform().localPosition = {1, 2, 3};
        cube->transform().localScale = {2, 2, 2};
        auto* mr = cube->AddComponent<MeshRenderer>();
        mr->shape = "cube";
        mr->color = {1, 0.5f, 1, 1};
        Material& m = world.GetOrCreateMaterial("paint");
        // The material and the mesh renderer each dim a different channel, so using only one of
        // the two colours would show in the result.
        m.color = {0.5f, 1, 1, 1};
        m.texture = "arrows";
        m.mainTextureOffset = {0, 0.25f};
        mr->material = &m;

        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<UiRect>();
        GameObject* img = world.CreateObject("Image", &canvas->transform());
        auto* r = img->AddComponent<UiRect>();
        // With both anchors and the pivot at the lower left corner, anchoredPosition is simply the
        // distance of the image's lower left corner from that of the canvas.
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = {100, 50};
        r->sizeDelta = {200, 100};
        image = img->AddComponent<Image>();
        image->sprite = "button";
        image->color = {0, 0, 1, 1};
        image->fillMethod = FillMethod::Horizontal;
        image->fillAmount = 0.5f;
        button = img->AddComponent<Button>();

        GameObject* label = world.CreateObject("Label", &img->transform());
        auto* lr = label->AddComponent<UiRect>();
        // Anchors at opposite corners of the parent and a zero sizeDelta make the label exactly as
        // large as the image.
        lr->anchorMin = {0, 0};
        lr->anchorMax = {1, 1};
        lr->sizeDelta = {0, 0};
        text = label->AddComponent<Text>();
        text->text = "GO";
        text->fontSize = 30;
        text->alignment = TextAnchor::UpperRight;
        text->bold = true;
        text->vertexColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
        t.Frames(1);
    }

    // Gives the app and the renderer the same window size, so that the world's idea of the screen
    // and the pixels of the frame agree.
    void Fill(int w, int h) {
        world.app().screenWidth = w;
        world.app().screenHeight = h;
        renderer.Fill(world, frame, w, h);
    }
};

TEST_F(SceneRenderTest, CameraLightAndMeshComeFromTheirTransforms) {
    Fill(1280, 720);
    EXPECT_EQ(frame.camera.position, glm::vec3(0, 1, -5));
    EXPECT_FLOAT_EQ(frame.camera.fovDegrees, 50);
    EXPECT_NEAR(frame.sun.direction.y, -1.0f, 1e-4f);  // pitched down 90 degrees
    ASSERT_EQ(frame.items.size(), 1u);
    const gfx::DrawItem& item = frame.items[0];
    ASSERT_NE(item.mesh, nullptr);
    EXPECT_FALSE(item.mesh->indices.empty());
    // A corner of the unit cube: 0.5 * 2 + (1, 2, 3) = (2, 3, 4). Scale must come before
    // translation; the other way round x would be (0.5 + 1) * 2 = 3.
    const glm::vec4 corner = item.world * glm::vec4(0.5f, 0.5f, 0.5f, 1);
    EXPECT_NEAR(corner.x, 2, 1e-5f);
    EXPECT_NEAR(corner.y, 3, 1e-5f);
    EXPECT_NEAR(corner.z, 4, 1e-5f);
    // Renderer colour times material colour, channel by channel: (1 * 0.5, 0.5 * 1, 1 * 1, 1 * 1).
    EXPECT_EQ(item.color, glm::vec4(0.5f, 0.5f, 1, 1));
    EXPECT_EQ(item.texture, "arrows");
    EXPECT_EQ(item.textureOffset, glm::vec2(0, 0.25f));
    EXPECT_FALSE(item.transparent);
}

TEST_F(SceneRenderTest, UiRectsArePixelsWithYFlipped) {
    // The image's top edge is 50 + 100 = 150 units above the bottom, so at 720 pixels high its y
    // from the top is 720 - 150 = 570. At 1440 all lengths double, the font size included: the top
    // edge is at 300 and y is 1440 - 300 = 1140.
    struct Case {
        int w, h;
        gfx::UiRect rect;
        float fontSize;
    };
    for (const Case& c :
         {Case{1280, 720, {100, 570, 200, 100}, 30}, Case{2560, 1440, {200, 1140, 400, 200}, 60}}) {
        SCOPED_TRACE(c.w);
        Fill(c.w, c.h);
        // The parent's command comes before its child's, so the label is drawn over the image.
        ASSERT_EQ(frame.ui.size(), 2u);
        const gfx::UiCommand& img = frame.ui[0];
        EXPECT_EQ(img.type, UiCommandType::Image);
        EXPECT_FLOAT_EQ(img.rect.x, c.rect.x);
        EXPECT_FLOAT_EQ(img.rect.y, c.rect.y);
        EXPECT_FLOAT_EQ(img.rect.width, c.rect.width);
        EXPECT_FLOAT_EQ(img.rect.height, c.rect.height);
        EXPECT_EQ(img.sprite, "button");
        EXPECT_EQ(img.fill, gfx::FillMethod::Horizontal);
        EXPECT_FLOAT_EQ(img.fillAmount, 0.5f);
        const gfx::UiCommand& label = frame.ui[1];
        EXPECT_EQ(label.type, UiCommandType::Text);
        EXPECT_EQ(label.text, "GO");
        EXPECT_FLOAT_EQ(label.rect.y, c.rect.y);  // fills its parent
        EXPECT_FLOAT_EQ(label.fontSize, c.fontSize);
        // The single anchor UpperRight is split into a horizontal and a vertical alignment.
        EXPECT_EQ(label.align, gfx::HorizontalAlign::Right);
        EXPECT_EQ(label.verticalAlign, gfx::VerticalAlign::Top);
        EXPECT_TRUE(label.bold);
        ASSERT_EQ(label.vertexColors.size(), 4u);
        EXPECT_EQ(label.vertexColors[1], glm::vec4(0, 1, 0, 1));
    }
}

TEST_F(SceneRenderTest, ButtonStatesTintTheirImage) {
    button->pressedTint = {0.5f, 0.5f, 0.5f, 1};
    button->disabledTint = {1, 1, 1, 0.25f};
    button->SetPressed(true);
    Fill(1280, 720);
    // The tint multiplies the image's own blue: (0, 0, 1, 1) * (0.5, 0.5, 0.5, 1). No world frame
    // runs in between, so the button's state has to be read during the fill.
    EXPECT_EQ(frame.ui[0].color, glm::vec4(0, 0, 0.5f, 1));
    button->interactable = false;  // disabled wins over pressed
    Fill(1280, 720);
    // The button is still pressed here. Were both tints applied, blue would be 0.5 instead of 1.
    EXPECT_EQ(frame.ui[0].color, glm::vec4(0, 0, 1, 0.25f));
}

TEST_F(SceneRenderTest, CanvasesDrawBySortingOrderAndInactiveObjectsNot) {
    GameObject* top = world.CreateObject("Top");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    top->AddComponent<UiRect>();
    GameObject* veil = world.CreateObject("Veil", &top->transform());
    veil->AddComponent<UiRect>();
    veil->AddComponent<Image>()->sprite = "panel";
    canvas->GetComponent<Canvas>()->sortingOrder = 1;
    t.Frames(1);
    Fill(1280, 720);
    // The image, its label and the veil. Canvases and bare UiRects add no command of their own.
    ASSERT_EQ(frame.ui.size(), 3u);
    EXPECT_EQ(frame.ui[2].sprite, "panel");

    text->gameObject().SetActive(false);
    Fill(1280, 720);
    // The inactive label leaves no gap: the veil moves from index 2 to index 1, and this already
    // holds at the next fill without a world frame.
    ASSERT_EQ(frame.ui.size(), 2u);
    EXPECT_EQ(frame.ui[1].sprite, "panel");
}

}  // namespace
}  // namespace seabed::test
