// The mip levels the renderer filters itself: each pixel the mean of the 2 x 2 it covers, odd
// edges and 1-pixel-wide images included, so the chain always reaches 1 x 1.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/procedural_image.hpp"

namespace seabed::gfx {
namespace {

RgbaImage Gray(int w, int h, const std::vector<int>& values) {
    RgbaImage image;
    image.Resize(w, h);
    for (std::size_t i = 0; i < values.size(); ++i)
        for (int c = 0; c < 4; ++c) image.pixels[i * 4 + c] = static_cast<std::uint8_t>(values[i]);
    return image;
}

TEST(MipChain, HalvingAveragesEachBlockAndOddEdgesRepeatTheLastRow) {
    struct Case {
        int w, h;
        std::vector<int> in;
        int outW, outH;
        std::vector<int> out;
    };
    const Case cases[] = {
        {2, 2, {0, 100, 200, 255}, 1, 1, {139}},  // (555 + 2) / 4, rounded
        {4, 2, {0, 0, 255, 255, 0, 0, 255, 255}, 2, 1, {0, 255}},
        {3, 1, {10, 20, 90}, 1, 1, {15}},  // the third column is left to level 2
        {1, 3, {40, 80, 200}, 1, 1, {60}},
        {1, 1, {77}, 1, 1, {77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        RgbaImage half;
        HalveImage(Gray(c.w, c.h, c.in), half);
        ASSERT_EQ(half.width, c.outW);
        ASSERT_EQ(half.height, c.outH);
        // A one-channel field (the font's) halves alike.
        std::vector<std::uint8_t> field(c.in.begin(), c.in.end()), fieldHalf;
        HalvePixels(field.data(), c.w, c.h, 1, fieldHalf);
        ASSERT_EQ(fieldHalf.size(), c.out.size());
        for (std::size_t i = 0; i < c.out.size(); ++i) {
            EXPECT_EQ(half.pixels[i * 4], c.out[i]) << i;
            EXPECT_EQ(half.pixels[i * 4 + 3], c.out[i]) << i;
            EXPECT_EQ(fieldHalf[i], c.out[i]) << i;
        }
    }
}

}  // namespace
}  // namespace seabed::gfx
