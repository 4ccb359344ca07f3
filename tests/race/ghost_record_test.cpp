// The stored form of a ghost: what comes back is the run to within its quantisation, and any
// damage to the text is recognised instead of replayed.
#include "race/ghost/ghost_record.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/types.hpp"

namespace seabed::test {
namespace {

GhostRecord ALap() {
    GhostRecord r;
    r.score = 61234;
    for (int i = 0; i < 300; ++i) {
        const float a = static_cast<float>(i) * 0.02f;
        r.poses.push_back(
            {Vec3(300 * std::sin(a) - 40, 0.6f + std::sin(a * 3), 250 * std::cos(a)),
             glm::angleAxis(a, Vec3(0, 1, 0)) * glm::angleAxis(0.05f, Vec3(1, 0, 0))});
    }
    r.splits = {3.5f, 9.25f, 17.125f, 29.0f};
    return r;
}

TEST(GhostRecord, ComesBackWithinItsQuantisationAndIsSmall) {
    const GhostRecord lap = ALap();
    const std::string text = lap.Encode();
    std::string why;
    const auto back = GhostRecord::Decode(text, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->score, lap.score);
    ASSERT_EQ(back->poses.size(), lap.poses.size());
    for (std::size_t i = 0; i < lap.poses.size(); ++i) {
        EXPECT_LT(glm::length(back->poses[i].position - lap.poses[i].position), 0.06f) << i;
        EXPECT_GT(std::fabs(glm::dot(back->poses[i].rotation, lap.poses[i].rotation)), 0.9999f);
    }
    EXPECT_EQ(back->splits, lap.splits);
    // 30 s of driving: 12 bytes a pose and a third more as text.
    EXPECT_LT(text.size(), 300u * 12 * 4 / 3 + 120);
}

TEST(GhostRecord, PosesBetweenSamplesAreInterpolatedAndTheLastOneHolds) {
    GhostRecord r;
    r.poses = {{Vec3(0, 0, 0), Quat(1, 0, 0, 0)}, {Vec3(10, 0, 0), Quat(1, 0, 0, 0)}};
    EXPECT_NEAR(r.At(0.05f).position.x, 5, 1e-4f);  // halfway between poses 0.1 s apart
    EXPECT_NEAR(r.At(-1).position.x, 0, 1e-6f);
    EXPECT_NEAR(r.At(60).position.x, 10, 1e-6f);
    EXPECT_NEAR(r.duration(), 0.1f, 1e-6f);
}

TEST(GhostRecord, DamagedTextsAreRefused) {
    const std::string good = ALap().Encode();
    std::string flipped = good;
    flipped[flipped.size() / 2] = flipped[flipped.size() / 2] == 'A' ? 'B' : 'A';
    std::string counted = good;
    counted.replace(counted.find(";300;"), 5, ";299;");
    const std::string cases[] = {
        "",
        "ghost1;1;2;0;",
        good.substr(0, good.size() - 8),  // cut short
        flipped,                          // a changed byte
        counted,                          // counts that do not match the data
        "ghost9" + good.substr(6),        // another format
        "ghost1;12;99999999;0;00000000;AAAA",
        good.substr(0, good.rfind(';') + 1) + "!!!!",
    };
    for (const std::string& text : cases) {
        std::string why;
        EXPECT_FALSE(GhostRecord::Decode(text, why)) << text.substr(0, 40);
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace seabed::test
