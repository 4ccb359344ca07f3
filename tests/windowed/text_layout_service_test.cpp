// The gradient text effect colours the glyphs the renderer will draw: corners come from the
// renderer's own text builder (which needs only the font, no GL).
#include <gtest/gtest.h>

#include "../core/test_world.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/scene_render/gl_text_layout.hpp"
#include "platform/ui.hpp"
#include "presentation/text_gradient.hpp"

namespace seabed::test {
namespace {

TEST(TextLayoutService, GradientFollowsTheTextAndItsChanges) {
    TestWorld t;
    gfx::GlRenderer renderer;
    auto layout = std::make_shared<GlTextLayout>(renderer);
    t.world.AddService<TextLayoutService>(layout);

    GameObject* canvas = t.world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = t.world.CreateObject("Label", &canvas->transform());
    auto* rect = label->AddComponent<UiRect>();
    rect->sizeDelta = {400, 100};
    auto* text = label->AddComponent<Text>();
    text->text = "Go";
    text->fontSize = 60;
    auto* gradient = label->AddComponent<TextGradient>();
    gradient->StartColor = {1, 0, 0, 1};
    gradient->EndColor = {0, 0, 1, 1};
    t.Frames(1);

    std::vector<Vec2> corners;
    layout->GlyphCorners(*text, rect->WorldRect(), corners);
    if (corners.empty()) GTEST_SKIP() << "no DejaVu font on this machine";
    ASSERT_EQ(corners.size(), 8u);  // two glyphs
    // y up: a glyph's top corners lie above its bottom ones, inside the label's rect.
    EXPECT_GT(corners[0].y, corners[3].y);
    const Rect r = rect->WorldRect();
    for (const Vec2& c : corners) EXPECT_TRUE(r.Contains(c)) << c.x << "," << c.y;

    ASSERT_EQ(text->vertexColors.size(), 8u);
    // The tallest glyph's top is the start colour, the lowest bottom the end colour.
    float reddest = 0, bluest = 0;
    for (const Color& c : text->vertexColors) {
        reddest = std::max(reddest, c.r);
        bluest = std::max(bluest, c.b);
    }
    EXPECT_FLOAT_EQ(reddest, 1.0f);
    EXPECT_FLOAT_EQ(bluest, 1.0f);

    text->text = "Gone";
    t.Frames(1);
    EXPECT_EQ(text->vertexColors.size(), 16u);
    gradient->SetEnabled(false);
    t.Frames(1);
    EXPECT_TRUE(text->vertexColors.empty());
}

}  // namespace
}  // namespace seabed::test
