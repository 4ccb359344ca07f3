// Text layout and the text mesh hook, on the CPU: no window or GL needed.
#include "engine/render/text_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/font_atlas.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/ui_builder.hpp"
#include "engine/runtime/data_paths.hpp"

namespace seabed {
using namespace seabed::gfx;
namespace {

// Lays out short strings with a real font atlas and checks the resulting quads by count, position
// and colour. The atlas is loaded once for the suite, and a test is skipped when it did not load.
// The Layout helper fills quads_, which MinX and MaxX then scan, so they describe the latest call;
// the alignment checks hold only if a new layout replaces the previous quads. The last test hands
// the same atlas to a UiBuilder and follows one text command through its colour sources.
class TextLayoutTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The outcome of Load is not looked at here;
    // SetUp asks loaded() before each test instead.
    static void SetUpTestSuite() {
        font_ = new FontAtlas();
        font_->Load(DefaultFontPath(false), DefaultFontPath(true));
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so the bodies can use *font_ without
        // checking it, and a machine without the fonts reports skips rather than failures.
        if (!font_->loaded()) GTEST_SKIP() << "DejaVu fonts are not installed";
    }

    // The default rect is 1000 wide, so short strings stay on one line unless a test passes a
    // narrower one. Parameters not set here keep their own defaults, which the vertical centring
    // check relies on.
    TextLayoutResult Layout(std::string_view text, float size,
                            HorizontalAlign align = HorizontalAlign::Left,
                            UiRect rect = {0, 0, 1000, 100}, bool wrap = true) {
        TextLayoutParams p;
        p.text = text;
        p.fontSize = size;
        p.align = align;
        p.rect = rect;
        p.wrap = wrap;
        return layout_.Layout(*font_, p, quads_);
    }
    // With no quads this returns the starting 1e9, so it means something only after a layout that
    // drew glyphs. MaxX has the same precondition.
    float MinX() const {
        float v = 1e9f;
        for (const UiVertex& q : quads_) v = std::min(v, q.position.x);
        return v;
    }
    float MaxX() const {
        float v = -1e9f;
        for (const UiVertex& q : quads_) v = std::max(v, q.position.x);
        return v;
    }

    // Static because the suite hooks that create and delete it run without a fixture object;
    // layout_ and quads_ are new for each test.
    static FontAtlas* font_;
    TextLayout layout_;
    std::vector<UiVertex> quads_;
};
FontAtlas* TextLayoutTest::font_ = nullptr;

TEST_F(TextLayoutTest, OneQuadPerVisibleGlyphAndWidthFollowsFontSize) {
    const TextLayoutResult small = Layout("Go", 20);
    ASSERT_EQ(small.glyphs, 2);
    // Four vertices per glyph: 2 glyphs give 8. The check is fatal because the lines below index
    // into quads_.
    ASSERT_EQ(quads_.size(), 8u);
    // Quads run top-left, top-right, bottom-right, bottom-left with atlas coordinates inside.
    EXPECT_LT(quads_[0].position.x, quads_[1].position.x);
    EXPECT_LT(quads_[1].position.y, quads_[2].position.y);
    EXPECT_LT(quads_[0].uv.x, quads_[1].uv.x);
    const TextLayoutResult large = Layout("Go", 40);
    // Doubling the font size doubles the width; half a pixel of slack absorbs rounding.
    EXPECT_NEAR(large.size.x, small.size.x * 2.0f, 0.5f);
    EXPECT_GT(large.size.y, small.size.y);
    // Spaces advance the pen but draw nothing.
    EXPECT_EQ(Layout("G o", 20).glyphs, 2);
    EXPECT_GT(Layout("G o", 20).size.x, small.size.x);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLineInsideTheRect) {
    // The rect starts at x 100 and is 400 wide, so the expected left edge, centre and right edge
    // are 100, 300 and 500. The tolerances are there because a glyph's quad need not start or end
    // exactly at the pen position.
    const UiRect rect{100, 0, 400, 50};
    const float width = Layout("1st", 30, HorizontalAlign::Left, rect).size.x;
    EXPECT_NEAR(MinX(), 100.0f, 4.0f);
    Layout("1st", 30, HorizontalAlign::Center, rect);
    EXPECT_NEAR((MinX() + MaxX()) * 0.5f, 300.0f, 3.0f);
    Layout("1st", 30, HorizontalAlign::Right, rect);
    EXPECT_NEAR(MaxX(), 500.0f, 4.0f);
    EXPECT_GT(width, 30.0f);
    // Vertically centred by default.
    float top = 1e9f, bottom = -1e9f;
    // The quads are still those of the right-aligned call; horizontal alignment has no bearing on
    // this check. The middle of a 50 high rect is 25, with wide slack because the glyphs need not
    // fill the line's height evenly.
    for (const UiVertex& q : quads_) {
        top = std::min(top, q.position.y);
        bottom = std::max(bottom, q.position.y);
    }
    EXPECT_NEAR((top + bottom) * 0.5f, 25.0f, 6.0f);
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWrapAtSpaces) {
    EXPECT_EQ(Layout("Lap 1\nLap 2", 20).lines, 2);
    const TextLayoutResult wrapped = Layout("Collect coins before the time runs out", 20,
                                            HorizontalAlign::Left, {0, 0, 150, 200});
    EXPECT_GT(wrapped.lines, 2);
    EXPECT_LE(wrapped.size.x, 150.0f);
    // Two pixels looser than the reported width, since a quad may reach slightly past the pen's
    // advance.
    EXPECT_LE(MaxX(), 152.0f);
    // Same text and rect with wrapping off: one line, so the breaks above came from wrapping and
    // not from the text.
    EXPECT_EQ(Layout("Collect coins before the time runs out", 20, HorizontalAlign::Left,
                     {0, 0, 150, 200}, false)
                  .lines,
              1);
    // A word longer than the rect stays whole rather than vanishing.
    EXPECT_EQ(Layout("Supercalifragilistic", 20, HorizontalAlign::Left, {0, 0, 40, 100}).glyphs,
              20);
}

TEST_F(TextLayoutTest, MalformedUtf8ShowsPlaceholdersAndAccentsHaveGlyphs) {
    // A stray continuation byte and a truncated sequence each draw one placeholder.
    EXPECT_EQ(Layout("a\x80z\xE2\x82", 20).glyphs, 4);
    // Each accented letter takes two bytes, so 11 bytes make 9 glyphs. The literal is split before
    // "ck" because a hex escape takes in as many hex digits as follow, and 'c' is one.
    EXPECT_EQ(Layout("Fr\xC3\xBChst\xC3\xBC"
                     "ck",
                     20)
                  .glyphs,
              9);
    // Empty text and a zero font size both yield no glyphs.
    EXPECT_EQ(Layout("", 20).glyphs, 0);
    EXPECT_EQ(Layout("Go", 0).glyphs, 0);
}

// One command is reused and altered step by step, so later stages inherit the earlier fields.
// BuildText must also replace the contents of mesh: were it to append, mesh[5] would still show
// the first call's red.
TEST_F(TextLayoutTest, TextMeshHookRecoloursGlyphVertices) {
    SpriteAtlas sprites;
    UiBuilder builder(*font_, sprites);
    UiCommand text;
    text.type = UiCommandType::Text;
    text.rect = {0, 0, 300, 60};
    text.text = "Go";
    text.fontSize = 40;
    text.color = {1, 0, 0, 1};
    std::vector<UiVertex> mesh;
    builder.BuildText(text, mesh);
    ASSERT_EQ(mesh.size(), 8u);
    EXPECT_EQ(mesh[0].color, glm::vec4(1, 0, 0, 1));

    // Precomputed colours apply only when there is one per vertex.
    text.vertexColors.assign(8, glm::vec4(0, 1, 0, 1));
    builder.BuildText(text, mesh);
    EXPECT_EQ(mesh[5].color, glm::vec4(0, 1, 0, 1));
    // Three colours for eight vertices don't match, so vertex 5 falls back to the command's own
    // red.
    text.vertexColors.assign(3, glm::vec4(0, 0, 1, 1));
    builder.BuildText(text, mesh);
    EXPECT_EQ(mesh[5].color, glm::vec4(1, 0, 0, 1));

    // A vertical gradient as the game's effect builds it: bottom black, top white.
    text.modifier = [](std::vector<UiVertex>& v) {
        // Starting from v[0] requires a mesh with at least one vertex, which "Go" provides.
        float low = v[0].position.y, high = v[0].position.y;
        for (const UiVertex& q : v) {
            low = std::min(low, q.position.y);
            high = std::max(high, q.position.y);
        }
        for (UiVertex& q : v) {
            // Y grows downwards, so the largest y is the bottom. With low 10 and high 50, y 10
            // gives t = 1 (white) and y 50 gives t = 0 (black). The division needs some height
            // between the two.
            const float t = (high - q.position.y) / (high - low);
            q.color = glm::vec4(t, t, t, 1);
        }
    };
    builder.BuildText(text, mesh);
    EXPECT_EQ(mesh[0].color, glm::vec4(1, 1, 1, 1));  // the top of the tall 'G'
    builder.Clear();
    builder.Add(text);
    ASSERT_EQ(builder.quads(), 2);
    // The builder's own vertices store colour channels as bytes, so a float 1.0 reads back as 255.
    EXPECT_EQ(builder.vertices()[0].color[0], 255);
}

}  // namespace
}  // namespace seabed
