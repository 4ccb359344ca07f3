#include "platform/input.hpp"

#include <gtest/gtest.h>

namespace seabed::test {
namespace {

// A click shorter than a frame: the frame it happened in sees the press, the next one the
// release, so buttons that act on either end both hear it.
TEST(Input, TouchDownAndUpInsideOneFrameIsAPressThenARelease) {
    Input in;
    in.TouchDown(0, {100, 200});
    in.TouchUp(0, {104, 200});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_FALSE(in.GetMouseButtonUp(0));

    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.GetTouch(0).position, Vec2(104, 200));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_FALSE(in.GetMouseButton(0));

    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_FALSE(in.GetMouseButtonUp(0));
}

TEST(Input, ATouchHeldOverAFrameEndsInTheFrameItIsReleased) {
    Input in;
    in.TouchDown(3, {10, 10});
    in.BeginFrame();
    in.TouchUp(3, {10, 10});
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace seabed::test
