/*
 * Checks that MixVoice reads a clip at fractional positions correctly, both looped and played
 * once. One test follows a loop across its seam with values worked out by hand. The other compares
 * many steps and starting points with Reference, a slow frame-by-frame reader, while one cursor
 * carries the position from block to block.
 */
#include "engine/audio/voice_mix.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace seabed {
namespace {

// The plain per-frame reading MixVoice must agree with.
std::vector<float> Reference(const std::vector<float>& s, bool loop, double pos, double step,
                             int frames) {
    const int n = static_cast<int>(s.size());
    std::vector<float> out(2 * frames, 0.0f);
    for (int i = 0; i < frames; ++i) {
        // A voice played once leaves the rest of the output at zero. A looped one wraps with fmod,
        // because a step of 300 can jump past the whole 257-sample clip.
        if (pos >= n) {
            if (!loop) break;
            pos = std::fmod(pos, n);
        }
        const int index = static_cast<int>(pos);
        // The last sample has no right neighbour: a loop blends towards the first sample, a single
        // play holds the last one.
        const float next = index + 1 < n ? s[index + 1] : (loop ? s[0] : s[n - 1]);
        const float v = s[index] + (next - s[index]) * static_cast<float>(pos - index);
        out[2 * i] = out[2 * i + 1] = v;
        pos += step;
    }
    return out;
}

TEST(MixVoiceTest, LoopedVoiceInterpolatesAcrossTheSeam) {
    const std::vector<float> s = {0.0f, 0.25f, 0.5f, 0.75f};
    VoiceCursor cursor{3.0, 0.5};
    std::vector<float> out(8, 0.0f);
    // Positions run 3.0, 3.5, 4.0 and 4.5. 3.5 lies halfway between 0.75 and the first sample 0,
    // giving 0.375; 4.0 wraps to 0, and 4.5 to 0.5, giving 0.125. The cursor ends at 5.0, wrapped
    // to 1.0.
    EXPECT_TRUE(MixVoice(s.data(), 4, true, cursor, {}, out.data(), 4));
    EXPECT_FLOAT_EQ(out[0], 0.75f);
    EXPECT_FLOAT_EQ(out[2], 0.375f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
    EXPECT_FLOAT_EQ(out[6], 0.125f);
    EXPECT_DOUBLE_EQ(cursor.position, 1.0);
}

// Many steps and starting points, several blocks each, against the reference: catches reads
// past the clip and drift at the edges of the fast path.
TEST(MixVoiceTest, MatchesPlainReadingForAnyStep) {
    std::vector<float> s(257);
    for (int i = 0; i < 257; ++i) s[i] = std::sin(i * 0.37f);
    const double steps[] = {0.001, 0.1, 0.3333333, 0.5, 0.999999, 1.0, 1.7, 2.0, 3.0, 40.0, 300.0};
    for (bool loop : {false, true}) {
        for (double step : steps) {
            // The later starts sit just before, on and just after the last sample, index 256,
            // where the neighbour changes.
            for (double start : {0.0, 0.5, 255.9999999, 256.0, 256.5}) {
                SCOPED_TRACE(::testing::Message()
                             << "loop " << loop << " step " << step << " start " << start);
                const auto expected = Reference(s, loop, start, step, 3 * 100);
                std::vector<float> got(2 * 300, 0.0f);
                VoiceCursor cursor{start, step};
                for (int block = 0; block < 3; ++block) {
                    // A block of 100 stereo frames fills 200 floats. Once the voice reports its
                    // end, the remaining zeros must match those of the reference.
                    if (!MixVoice(s.data(), 257, loop, cursor, {}, got.data() + 200 * block, 100)) {
                        break;
                    }
                }
                for (int i = 0; i < 600; ++i) ASSERT_NEAR(got[i], expected[i], 1e-4f) << i;
            }
        }
    }
}

}  // namespace
}  // namespace seabed
