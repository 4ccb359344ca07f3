/*
 * Checks how distance, direction and blend turn into left and right gains, first on the gain
 * functions alone and then through a playing mixer. The first two tests call DistanceAttenuation
 * and SpatialGain directly, with ordinary and with NaN or infinite input. The fixture tests then
 * move one looping source around a listener and read the level that reaches each ear. Its mixer
 * keeps playing between reads, so settings made earlier in a test still hold in later ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <numbers>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/audio/spatial_gain.hpp"
#include "test_clips.hpp"

namespace seabed {
namespace {

struct RollOffCase {
    RollOff rollOff;
    float distance;
    float expected;  // min 2, max 10
};

class RollOffTest : public ::testing::TestWithParam<RollOffCase> {};

TEST_P(RollOffTest, Attenuation) {
    const RollOffCase c = GetParam();
    EXPECT_NEAR(DistanceAttenuation(c.distance, 2.0f, 10.0f, c.rollOff), c.expected, 1e-6f)
        << "distance " << c.distance;
}

INSTANTIATE_TEST_SUITE_P(Distances, RollOffTest,
                         ::testing::Values(RollOffCase{RollOff::Linear, 0.0f, 1.0f},
                                           RollOffCase{RollOff::Linear, 2.0f, 1.0f},
                                           RollOffCase{RollOff::Linear, 6.0f, 0.5f},
                                           RollOffCase{RollOff::Linear, 10.0f, 0.0f},
                                           RollOffCase{RollOff::Linear, 50.0f, 0.0f},
                                           RollOffCase{RollOff::Logarithmic, 1.0f, 1.0f},
                                           RollOffCase{RollOff::Logarithmic, 4.0f, 0.5f},
                                           RollOffCase{RollOff::Logarithmic, 8.0f, 0.25f},
                                           // Held at the maximum distance's level.
                                           RollOffCase{RollOff::Logarithmic, 100.0f, 0.2f},
                                           RollOffCase{RollOff::Logarithmic, std::nanf(""), 1.0f}));

TEST(SpatialGainTest, BrokenSettingsGiveFiniteGains) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    const SpatialSettings cases[] = {
        {.blend = nan},
        {.blend = 1.0f, .position = {nan, 0.0f, 0.0f}},
        {.blend = 1.0f, .position = {5.0f, 0.0f, 0.0f}, .minDistance = nan, .maxDistance = nan},
        {.blend = 1.0f,
         .position = {5.0f, 0.0f, 0.0f},
         .maxDistance = inf,
         .rollOff = RollOff::Linear},
        {.blend = 1.0f, .position = {inf, 0.0f, 0.0f}},
    };
    // The second vector is the listener's right direction, so this listener has a valid position
    // but no usable direction to pan by.
    const AudioListener broken{glm::vec3(0.0f), glm::vec3(nan)};
    for (const auto& settings : cases) {
        // Each setting meets both a default and a broken listener, since bad values on either side
        // could reach the gains.
        for (const auto& listener : {AudioListener{}, broken}) {
            const StereoGain gain = SpatialGain(settings, listener);
            EXPECT_TRUE(std::isfinite(gain.left) && std::isfinite(gain.right));
            EXPECT_TRUE(gain.left >= 0.0f && gain.left <= 1.0f && gain.right >= 0.0f &&
                        gain.right <= 1.0f);
        }
    }
}

// A 3D source with a steady clip and a listener at the origin facing +z, right ear +x.
class SpatialMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        id = mixer.CreateSource();
        mixer.SetClip(id, testing::ConstantClip(0.5f, 1000));
        // Looping keeps the 1000-frame clip sounding however many blocks a test renders.
        mixer.SetLoop(id, true);
        mixer.SetSpatialBlend(id, 1.0f);
        mixer.SetDistances(id, 1.0f, 50.0f);
        mixer.Play(id);
    }
    // Left and right of a block rendered after the gains have settled.
    std::pair<float, float> Ears(glm::vec3 position) {
        // The first block carries the gains over from the previous position, and the second is
        // read at its very first frame. The buffer is interleaved, so 64 frames take 128 floats.
        mixer.SetPosition(id, position);
        std::vector<float> out(2 * 64);
        mixer.Render(out.data(), 64);
        mixer.Render(out.data(), 64);
        return {out[0], out[1]};
    }

    Mixer mixer;
    SourceId id;
};

TEST_F(SpatialMixTest, FarIsQuieterThanNearAndLinearIsSilentPastMax) {
    // With a minimum distance of 1 the logarithmic levels are 1/2 and 1/20 of full.
    const auto near = Ears({0.0f, 0.0f, 2.0f});
    const auto far = Ears({0.0f, 0.0f, 20.0f});
    EXPECT_GT(near.first, far.first);
    EXPECT_GT(far.first, 0.0f);  // logarithmic never quite reaches silence

    mixer.SetRollOff(id, RollOff::Linear);
    EXPECT_GT(Ears({0.0f, 0.0f, 20.0f}).first, 0.0f);
    // 60 lies past the maximum of 50, where linear must give exactly zero, so no tolerance is
    // used.
    const auto beyond = Ears({0.0f, 0.0f, 60.0f});
    EXPECT_EQ(beyond.first, 0.0f);
    EXPECT_EQ(beyond.second, 0.0f);
}

TEST_F(SpatialMixTest, PanFollowsTheListenersRightVector) {
    const auto ahead = Ears({0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(ahead.first, ahead.second);
    // A distance of 1 equals the minimum, so nothing is lost to distance and the near ear gets the
    // clip's full 0.5.
    const auto right = Ears({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(right.first, 0.0f);
    EXPECT_FLOAT_EQ(right.second, 0.5f);
    const auto left = Ears({-1.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(left.first, 0.5f);
    EXPECT_EQ(left.second, 0.0f);

    // Turned round, the listener hears the same source in the other ear.
    mixer.SetListener(glm::vec3(0.0f),
                      glm::angleAxis(std::numbers::pi_v<float>, glm::vec3(0.0f, 1.0f, 0.0f)));
    // Half a turn about Y takes the right vector from +x to -x. The rotation is computed in floats
    // and leaves a tiny remainder, hence the tolerance.
    const auto turned = Ears({1.0f, 0.0f, 0.0f});
    EXPECT_NEAR(turned.first, 0.5f, 1e-5f);
    EXPECT_NEAR(turned.second, 0.0f, 1e-5f);
}

TEST_F(SpatialMixTest, ListenerPositionCountsAndTwoDIgnoresIt) {
    // The source stays at the origin, so only the listener's own offset of 100, past the maximum
    // of 50, can silence it.
    mixer.SetListener({glm::vec3(100.0f, 0.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f)});
    mixer.SetRollOff(id, RollOff::Linear);
    EXPECT_EQ(Ears({0.0f, 0.0f, 0.0f}).first, 0.0f);
    // At blend 0 neither distance nor pan applies, and both ears get the clip's own 0.5.
    mixer.SetSpatialBlend(id, 0.0f);
    const auto flat = Ears({0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(flat.first, 0.5f);
    EXPECT_FLOAT_EQ(flat.second, 0.5f);
}

}  // namespace
}  // namespace seabed
