/*
 * Checks how TextGradient colours the vertices of a label. A vertex's place along the chosen axis,
 * scaled to 0..1 over the label's extent and shifted by the offset, mixes the end colour (bottom
 * or left) with the start colour (top or right). ComputeColors is tested directly with quads and
 * colours passed in. The last test goes through ModifyMesh and SetEnabled to the colours stored on
 * the Text component.
 */
#include "presentation/text_gradient.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "../core/test_world.hpp"
#include "platform/ui.hpp"

namespace seabed::test {
namespace {

using Type = TextGradient::Type;

// Two glyph quads side by side (top-left, top-right, bottom-right, bottom-left), y up; the
// second glyph is shorter, so y = 5 lies exactly half-way up the label.
const std::vector<Vec2> kQuads = {{0, 10}, {4, 10}, {4, 0},  {0, 0},
                                  {6, 5},  {10, 5}, {10, 0}, {6, 0}};

// Scales a 0..1 channel to its 8-bit step, so that the expectations can be whole numbers.
float Byte(float channel) { return channel * 255.0f; }

std::vector<Color> Colors(Type type, float offset, Color start = {1, 1, 1, 1},
                          Color end = {0, 0, 0, 1}) {
    std::vector<Color> out;
    // EXPECT and not ASSERT, because gtest's fatal checks return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(TextGradient::ComputeColors(kQuads, type, offset, start, end, out));
    return out;
}

TEST(TextGradient, VerticalDefaultRunsBlackAtTheBottomToWhiteAtTheTop) {
    const auto c = Colors(Type::Vertical, 0);
    ASSERT_EQ(c.size(), kQuads.size());
    EXPECT_EQ(c[3], (Color{0, 0, 0, 1}));  // lowest
    EXPECT_EQ(c[0], (Color{1, 1, 1, 1}));  // highest
    // Half-way: 255 * 0.5 = 127.5, truncated.
    EXPECT_FLOAT_EQ(Byte(c[4].r), 127.0f);
    EXPECT_FLOAT_EQ(Byte(c[4].a), 255.0f);  // both ends opaque
}

TEST(TextGradient, HorizontalRunsEndColourLeftToStartColourRight) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    const auto c = Colors(Type::Horizontal, 0, red, blue);
    EXPECT_EQ(c[0], blue);                  // x = 0
    EXPECT_EQ(c[5], red);                   // x = 10
    EXPECT_FLOAT_EQ(Byte(c[4].r), 153.0f);  // x = 6: 0 + 255 * 0.6
    EXPECT_FLOAT_EQ(Byte(c[4].b), 102.0f);  // 255 - 255 * 0.6 = 102
}

// Colours go through 8 bits per channel; one step of slack.
void ExpectNear(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, 1.0f / 255);
    EXPECT_NEAR(a.g, b.g, 1.0f / 255);
    EXPECT_NEAR(a.b, b.b, 1.0f / 255);
    EXPECT_NEAR(a.a, b.a, 1.0f / 255);
}

TEST(TextGradient, FullOffsetsPaintTheWholeLabelOneColour) {
    const Color start{0.2f, 0.8f, 0.4f, 1}, end{0.9f, 0.1f, 0.3f, 0.5f};
    // The offset pushes every vertex past one end and t is clamped: the top gives 1 - 1.5 = -0.5,
    // held at 0, the end colour. With -1.5 the bottom gives 1.5, held at 1, the start colour.
    for (const Color& c : Colors(Type::Vertical, 1.5f, start, end)) ExpectNear(c, end);
    for (const Color& c : Colors(Type::Vertical, -1.5f, start, end)) ExpectNear(c, start);
    for (const Color& c : Colors(Type::Horizontal, -1.5f, start, end)) ExpectNear(c, start);
}

TEST(TextGradient, PositiveOffsetGivesMoreOfTheEndColour) {
    const auto c = Colors(Type::Vertical, 0.5f);
    EXPECT_EQ(c[4], (Color{0, 0, 0, 1}));   // half-way up: t = 0.5 - 0.5
    EXPECT_FLOAT_EQ(Byte(c[0].r), 127.0f);  // the top only reaches the middle
}

TEST(TextGradient, NothingToColourOrUnknownAxisLeavesTheMeshAlone) {
    // One entry is put in beforehand, so a refused call that had already cleared or resized the
    // output would show in the size check.
    std::vector<Color> out{{0.5f, 0.5f, 0.5f, 1}};
    EXPECT_FALSE(
        TextGradient::ComputeColors({}, Type::Vertical, 0, {1, 1, 1, 1}, {0, 0, 0, 1}, out));
    EXPECT_FALSE(TextGradient::ComputeColors(kQuads, static_cast<Type>(7), 0, {1, 1, 1, 1},
                                             {0, 0, 0, 1}, out));
    EXPECT_EQ(out.size(), 1u);
}

TEST(TextGradient, FlatLabelTakesTheMiddleColour) {
    std::vector<Color> out;
    // Both vertices have y = 3, so the label's height is zero and cannot be divided by. The
    // middle, t = 0.5, is used instead and gives 127.
    const std::vector<Vec2> flat{{0, 3}, {5, 3}};
    ASSERT_TRUE(
        TextGradient::ComputeColors(flat, Type::Vertical, 0, {1, 1, 1, 1}, {0, 0, 0, 1}, out));
    EXPECT_FLOAT_EQ(Byte(out[0].g), 127.0f);
}

TEST(TextGradient, ComponentColoursItsTextOnlyWhileEnabled) {
    TestWorld t;
    GameObject* label = t.world.CreateObject("Title");
    Text* text = label->AddComponent<Text>();
    TextGradient* gradient = label->AddComponent<TextGradient>();
    gradient->ModifyMesh(kQuads);
    ASSERT_EQ(text->vertexColors.size(), kQuads.size());
    EXPECT_EQ(text->vertexColors[0], (Color{1, 1, 1, 1}));

    gradient->SetEnabled(false);
    EXPECT_TRUE(text->vertexColors.empty());  // the label's own colours again
    // A mesh rebuilt while the gradient is off must not bring the colours back.
    gradient->ModifyMesh(kQuads);
    EXPECT_TRUE(text->vertexColors.empty());
}

}  // namespace
}  // namespace seabed::test
