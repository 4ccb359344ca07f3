// The order of the scene's draws: small opaque things before the big ones they stand on and the
// backdrop last, whatever their programs and distances; transparent ones far to near.
#include "engine/render/draw_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace seabed::gfx {
namespace {

TEST(DrawOrder, SmallOpaqueDrawsGoFirstAndTheBackdropLast) {
    struct Named {
        std::string name;
        OpaqueDraw draw;
    };
    // As a race frame has them. The programs and textures are chosen so that sorting by either
    // alone would put them otherwise.
    const std::vector<Named> items = {
        {"wheel", {false, 0.4f, 11, 2, false, 9.0f}},
        {"far car", {false, 2.5f, 139, 9, false, 80.0f}},
        {"near car", {false, 2.5f, 139, 9, false, 6.0f}},
        {"rock", {false, 6.0f, 9, 2, false, 20.0f}},
        // The same size: by program.
        {"barrier", {false, 168.0f, 11, 2, true, 100.0f}},
        {"road", {false, 162.0f, 139, 6, false, 100.0f}},
        {"sea floor", {false, 728.0f, 139, 5, false, 100.0f}},
        {"sky dome", {true, 250.0f, 0, 1, false, 60.0f}},
    };
    std::vector<Named> sorted = items;
    std::reverse(sorted.begin(), sorted.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const Named& a, const Named& b) {
        return OpaqueDrawKey(a.draw) < OpaqueDrawKey(b.draw);
    });
    std::vector<std::string> names;
    std::transform(sorted.begin(), sorted.end(), std::back_inserter(names),
                   [](const Named& n) { return n.name; });
    EXPECT_EQ(names, (std::vector<std::string>{"wheel", "near car", "far car", "rock", "barrier",
                                               "road", "sea floor", "sky dome"}));
}

TEST(DrawOrder, OutOfRangeValuesKeepTheirPlaceWithoutSpillingIntoOtherFields) {
    // A degenerate or huge radius, a negative or huge distance stay within their own bits.
    const auto small = OpaqueDrawKey({false, 0.0f, 255, 0xFFFFF, true, 1e9f});
    const auto big = OpaqueDrawKey({false, 1e30f, 0, 0, false, -5.0f});
    const auto backdrop = OpaqueDrawKey({true, 0.0f, 0, 0, false, 0.0f});
    EXPECT_LT(small, big);
    EXPECT_LT(big, backdrop);
    EXPECT_LT(TransparentDrawKey(50.0f), TransparentDrawKey(5.0f));
    EXPECT_LT(TransparentDrawKey(5.0f), TransparentDrawKey(0.0f));
}

}  // namespace
}  // namespace seabed::gfx
