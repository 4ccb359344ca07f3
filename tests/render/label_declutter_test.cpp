// Labels meeting on screen: the nearer is drawn whole and the farther fades by how much of it
// is covered, so bunched cars show one readable label instead of two printed across each other.
#include "engine/render/label_declutter.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace seabed::gfx {
namespace {

LabelFootprint At(float x, float y, float depth, bool onScreen = true) {
    LabelFootprint f;
    f.min = {x, y};
    f.max = {x + 2.0f, y + 1.0f};
    f.depth = depth;
    f.onScreen = onScreen;
    return f;
}

std::vector<float> Opacities(std::vector<LabelFootprint> labels) {
    std::vector<int> order(labels.size());
    FadeCoveredLabels(labels, order);
    std::vector<float> out;
    for (const LabelFootprint& f : labels) out.push_back(f.opacity);
    return out;
}

TEST(LabelDeclutter, TheFartherOfTwoMeetingLabelsFadesByHowMuchIsCovered) {
    struct Case {
        const char* what;
        std::vector<LabelFootprint> labels;
        std::vector<float> opacity;
    };
    const Case cases[] = {
        {"apart", {At(0, 0, 10), At(5, 0, 20)}, {1, 1}},
        {"one over the other, the far one listed first", {At(0, 0, 20), At(0, 0, 10)}, {0, 1}},
        {"corners touching", {At(0, 0, 10), At(1.8f, 0.5f, 20)}, {1, 1}},
        {"a quarter covered: half faded", {At(0, 0, 10), At(1, 0.5f, 20)}, {1, 0.571429f}},
        // The middle label is gone, so the far one is judged against the near one alone.
        {"a row of three", {At(0, 0, 10), At(1, 0, 20), At(2, 0, 30)}, {1, 0, 1}},
        {"behind the eye covers nothing", {At(0, 0, -5, false), At(0, 0, 20)}, {1, 1}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = Opacities(c.labels);
        ASSERT_EQ(got.size(), c.opacity.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.opacity[i], 1e-4f) << c.what << ", label " << i;
    }
}

}  // namespace
}  // namespace seabed::gfx
