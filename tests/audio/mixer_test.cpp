/*
 * Drives a mixer by hand, rendering short stereo blocks and comparing samples, playing state and
 * time with values worked out from constant and ramp clips. A source has one clip of its own plus
 * overlapping one-shots, and the tests pin down what the two share, such as volume and Stop, and
 * what they do not. Volume changes slide over the next block, so several tests render once to let
 * the gain settle before they measure. The sum ends in a master limiter, which is also tested
 * directly.
 */
#include "engine/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "test_clips.hpp"

namespace seabed {
namespace {

using testing::ConstantClip;
using testing::RampClip;

class MixerTest : public ::testing::Test {
protected:
    // Renders `frames` frames and returns the interleaved output.
    std::vector<float> Render(int frames) {
        // Two samples a frame, left then right, so frame k starts at out[2 * k]. The absurd fill
        // value shows up in the peak if Render leaves part of the buffer unwritten.
        std::vector<float> out(2 * frames, 123.0f);
        mixer.Render(out.data(), frames);
        return out;
    }
    static float Peak(const std::vector<float>& out) {
        float peak = 0.0f;
        for (float s : out) peak = std::max(peak, std::abs(s));
        return peak;
    }
    // Play comes last because setting a clip stops the source.
    SourceId PlayingSource(std::shared_ptr<const AudioClip> clip, bool loop) {
        const SourceId id = mixer.CreateSource();
        mixer.SetClip(id, std::move(clip));
        mixer.SetLoop(id, loop);
        mixer.Play(id);
        return id;
    }

    // Built anew for each test. The expected times below rest on its default output rate of 44100
    // frames a second.
    Mixer mixer;
};

TEST_F(MixerTest, LoopedClipKeepsSoundingPastItsEnd) {
    auto clip = std::make_shared<AudioClip>();
    for (int i = 0; i < 100; ++i) clip->samples.push_back(std::sin(i * 6.2831853f / 100.0f));
    const SourceId id = PlayingSource(clip, true);
    Render(1000);
    const auto out = Render(256);
    EXPECT_GT(Peak(out), 0.8f);  // a full-scale sine, under the master limiter's ceiling
    EXPECT_TRUE(mixer.IsPlaying(id));
}

// The source has no clip and is not played. Zero peak also proves the write, since the helper's
// buffer starts at 123.
TEST_F(MixerTest, NothingPlayingIsSilenceAndOverwritesTheBuffer) {
    mixer.CreateSource();
    EXPECT_EQ(Peak(Render(64)), 0.0f);
}

TEST_F(MixerTest, MasterVolumeZeroSilencesBeforeAndDuringPlay) {
    mixer.SetMasterVolume(0.0f);
    PlayingSource(ConstantClip(0.5f, 10000), true);
    // The volume was zero before the source started, so there is no slide to wait for and the very
    // first block must be silent.
    EXPECT_EQ(Peak(Render(256)), 0.0f);

    mixer.SetMasterVolume(1.0f);
    // Brings the gain up to full, so that the next change to zero really happens during play.
    Render(256);
    mixer.SetMasterVolume(0.0f);
    Render(256);  // the gain slides down over this block
    EXPECT_EQ(Peak(Render(256)), 0.0f);
}

TEST_F(MixerTest, VolumeChangeSlidesAcrossOneBlock) {
    const SourceId id = PlayingSource(ConstantClip(0.5f, 10000), true);
    Render(100);
    mixer.SetVolume(id, 0.0f);
    const auto out = Render(100);
    // The slide begins at the old gain, so frame 0 is still 0.5. By frame 99 about a hundredth of
    // the gain is left, or 0.005, and the block after it is fully silent.
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_LT(out[2 * 99], 0.01f);
    EXPECT_GT(out[2 * 50], out[2 * 60]);
    EXPECT_EQ(Peak(Render(100)), 0.0f);
}

// framesToEnd is 1000 * 44100 / (clipRate * pitch), rounded up. A 22050 Hz clip at pitch 1 moves
// half a sample a frame and lasts 2000 frames; the capped pitch of 3 gives 333.3, so 334.
struct RateCase {
    float pitch;
    int clipRate;
    int framesToEnd;  // for a clip of 1000 samples
};

class MixerRateTest : public MixerTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(MixerRateTest, ClipEndsAfterItsLengthOverThePlaybackRate) {
    const RateCase c = GetParam();
    const SourceId id = PlayingSource(ConstantClip(0.5f, 1000, c.clipRate), false);
    mixer.SetPitch(id, c.pitch);
    // Stops one frame short and then renders a single frame, which pins the end to the exact
    // frame. After it, time is back at 0.
    Render(c.framesToEnd - 1);
    EXPECT_TRUE(mixer.IsPlaying(id));
    Render(1);
    EXPECT_FALSE(mixer.IsPlaying(id));
    EXPECT_FLOAT_EQ(mixer.Time(id), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rates, MixerRateTest,
                         ::testing::Values(RateCase{1.0f, 44100, 1000}, RateCase{2.0f, 44100, 500},
                                           RateCase{0.5f, 44100, 2000}, RateCase{1.0f, 22050, 2000},
                                           RateCase{2.0f, 22050, 1000},
                                           // Pitch is capped at 3.
                                           RateCase{10.0f, 44100, 334}));

TEST_F(MixerTest, HalfPitchInterpolatesBetweenSamples) {
    const SourceId id = PlayingSource(RampClip(100), false);
    mixer.SetPitch(id, 0.5f);
    const auto out = Render(8);
    for (int k = 0; k < 8; ++k) {
        // The ramp rises by 0.01 a sample and is read at half speed. Frame 3 falls at position
        // 1.5, between 0.01 and 0.02, giving 0.015.
        EXPECT_NEAR(out[2 * k], 0.005f * k, 1e-6f) << "frame " << k;
        EXPECT_EQ(out[2 * k], out[2 * k + 1]);
    }
}

// Pitch zero freezes the position without ending the source: 4410 frames are 0.1 seconds, and time
// still reads 0.1 after another 4410 silent ones.
TEST_F(MixerTest, PitchZeroIsSilentAndHoldsTime) {
    const SourceId id = PlayingSource(ConstantClip(0.5f, 44100), false);
    Render(4410);
    mixer.SetPitch(id, 0.0f);
    EXPECT_EQ(Peak(Render(4410)), 0.0f);
    EXPECT_NEAR(mixer.Time(id), 0.1f, 1e-4f);
    EXPECT_TRUE(mixer.IsPlaying(id));
    mixer.SetPitch(id, 1.0f);
    EXPECT_GT(Peak(Render(100)), 0.4f);
}

TEST_F(MixerTest, PauseHoldsEverythingAndResumes) {
    const SourceId id = PlayingSource(ConstantClip(0.5f, 44100), false);
    Render(441);
    mixer.SetPaused(true);
    EXPECT_EQ(Peak(Render(4410)), 0.0f);
    // Only the 441 frames before the pause count, 0.01 seconds; the paused block adds nothing.
    EXPECT_NEAR(mixer.Time(id), 0.01f, 1e-4f);
    mixer.SetPaused(false);
    EXPECT_GT(Peak(Render(100)), 0.4f);
}

TEST_F(MixerTest, OneShotsOverlapFollowTheSourceAndStopCutsThem) {
    const SourceId id = mixer.CreateSource();
    const auto shot = ConstantClip(0.25f, 44100);
    mixer.PlayOneShot(id, shot);
    const float one = Render(64)[0];
    mixer.PlayOneShot(id, shot);
    const float two = Render(64)[0];
    EXPECT_FLOAT_EQ(one, 0.25f);
    EXPECT_FLOAT_EQ(two, 0.5f);
    EXPECT_EQ(mixer.OneShotsPlaying(id), 2);
    EXPECT_FALSE(mixer.IsPlaying(id));  // one-shots are not the source's own clip

    mixer.SetVolume(id, 0.5f);
    // Lets the volume slide finish. The source's volume reaches shots already running, so two at
    // 0.25 times 0.5 then give 0.25.
    Render(64);
    EXPECT_FLOAT_EQ(Render(64)[0], 0.25f);

    mixer.Stop(id);
    EXPECT_EQ(mixer.OneShotsPlaying(id), 0);
    EXPECT_EQ(Peak(Render(64)), 0.0f);
}

// The scale multiplies the clip, 0.4 * 0.5 = 0.2. The clip's 100 samples fill frames 0 to 99, and
// frame 100 of the same block is already silent.
TEST_F(MixerTest, OneShotVolumeScaleAndClipEnd) {
    const SourceId id = mixer.CreateSource();
    mixer.PlayOneShot(id, ConstantClip(0.4f, 100), 0.5f);
    const auto out = Render(200);
    EXPECT_FLOAT_EQ(out[0], 0.2f);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.2f);
    EXPECT_EQ(out[2 * 100], 0.0f);
    EXPECT_EQ(mixer.OneShotsPlaying(id), 0);
}

TEST_F(MixerTest, StopCutsTheSourceButNotItsNeighbours) {
    const SourceId a = PlayingSource(ConstantClip(0.25f, 44100), true);
    const SourceId b = mixer.CreateSource();
    mixer.PlayOneShot(b, ConstantClip(0.25f, 44100));
    mixer.PlayOneShot(a, ConstantClip(0.25f, 44100));
    mixer.Stop(a);
    EXPECT_FALSE(mixer.IsPlaying(a));
    EXPECT_EQ(mixer.OneShotsPlaying(b), 1);
    // Just the neighbour's one-shot is left. Had the stopped source's clip or one-shot survived,
    // the sum would be 0.5 or more.
    EXPECT_FLOAT_EQ(Render(16)[0], 0.25f);
}

TEST_F(MixerTest, FullVoicePoolStealsTheOldestOneShot) {
    const SourceId first = mixer.CreateSource();
    const SourceId rest = mixer.CreateSource();
    const auto shot = ConstantClip(0.01f, 44100);
    mixer.PlayOneShot(first, shot);
    // One shot more than the pool holds. The last request takes the voice of the oldest shot, the
    // one on the first source, and the newer ones all keep playing.
    for (int i = 0; i < Mixer::kOneShotVoices; ++i) mixer.PlayOneShot(rest, shot);
    EXPECT_EQ(mixer.OneShotsPlaying(first), 0);
    EXPECT_EQ(mixer.OneShotsPlaying(rest), Mixer::kOneShotVoices);
}

// Eight sounds summing to four times full scale come out at the limiter's ceiling, not
// clipped; once they end, quiet sounds come back at their own level.
TEST_F(MixerTest, LoudSumIsLimitedNotClippedAndTheGainRecovers) {
    const SourceId id = mixer.CreateSource();
    // Negative samples make the sum -4, so the limiter has to act on magnitude. Index 31 below is
    // the right channel of frame 15, the last one rendered.
    for (int i = 0; i < 8; ++i) mixer.PlayOneShot(id, ConstantClip(-0.5f, 1000));
    auto out = Render(16);
    EXPECT_NEAR(out[0], -MasterLimiter::kCeiling, 1e-6f);
    EXPECT_NEAR(out[31], -MasterLimiter::kCeiling, 1e-6f);
    // Covers the remaining 984 loud frames and the silence after them, so the ceiling must also
    // hold while the shots end.
    out = Render(1000);
    EXPECT_LE(Peak(out), MasterLimiter::kCeiling + 1e-6f);

    PlayingSource(ConstantClip(0.25f, 44100), true);
    Render(44100);  // many release times
    EXPECT_NEAR(Render(16)[0], 0.25f, 1e-3f);
}

// The NaN is in the left channel of the second frame, yet both channels of that frame become 0.
// The next frame passes unchanged and the gain stays 1, so a broken frame leaves nothing behind in
// the limiter's state.
TEST(MasterLimiterTest, QuietOutputPassesUntouchedAndBrokenFramesAreSilenced) {
    MasterLimiter limiter(44100);
    float frames[6] = {0.5f, -0.8f, std::nanf(""), 0.1f, 0.3f, -0.2f};
    limiter.Process(frames, 3);
    EXPECT_EQ(frames[0], 0.5f);
    EXPECT_EQ(frames[1], -0.8f);
    EXPECT_EQ(frames[2], 0.0f);
    EXPECT_EQ(frames[3], 0.0f);
    EXPECT_EQ(frames[4], 0.3f);
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST_F(MixerTest, OutOfRangeSettingsAreClamped) {
    const SourceId id = mixer.CreateSource();
    mixer.SetVolume(id, 10.0f);  // the skid sound asks for this
    EXPECT_EQ(mixer.Volume(id), 1.0f);
    // NaN fails ordinary comparisons, so a plain clamp could let it through; here it must become
    // 0.
    mixer.SetVolume(id, std::nanf(""));
    EXPECT_EQ(mixer.Volume(id), 0.0f);
    mixer.SetPitch(id, -1.0f);
    EXPECT_EQ(mixer.Pitch(id), 0.0f);
    mixer.SetMasterVolume(2.0f);
    EXPECT_EQ(mixer.MasterVolume(), 1.0f);

    // The frame's controls at once clamp alike; a flat source keeps its placement.
    SourceControls c;
    c.volume = std::nanf("");
    c.pitch = 9.0f;
    c.loop = true;
    c.spatialBlend = 2.0f;
    c.position = {3, 0, 0};
    c.minDistance = 2.0f;
    mixer.SetControls(id, c);
    EXPECT_EQ(mixer.Volume(id), 0.0f);
    EXPECT_EQ(mixer.Pitch(id), Mixer::kMaxPitch);
    EXPECT_TRUE(mixer.Loop(id));
    EXPECT_EQ(mixer.Spatial(id).blend, 1.0f);
    EXPECT_EQ(mixer.Spatial(id).position.x, 3.0f);
    // With a blend of 0 the new position is ignored, so x stays 3 from the call before and does
    // not become 9.
    c.spatialBlend = 0.0f;
    c.position = {9, 9, 9};
    mixer.SetControls(id, c);
    EXPECT_EQ(mixer.Spatial(id).blend, 0.0f);
    EXPECT_EQ(mixer.Spatial(id).position.x, 3.0f);
    EXPECT_EQ(mixer.Spatial(id).minDistance, 2.0f);
}

// The new source takes over the old index, so the index alone cannot identify a source. Calls made
// with the dead id must do nothing, or they would reach the new owner of the slot.
TEST_F(MixerTest, DestroyedIdStaysDeadWhenItsSlotIsReused) {
    const SourceId old = PlayingSource(ConstantClip(0.25f, 44100), true);
    mixer.PlayOneShot(old, ConstantClip(0.25f, 44100));
    mixer.DestroySource(old);
    const SourceId fresh = mixer.CreateSource();
    EXPECT_EQ(fresh.index, old.index);
    EXPECT_FALSE(mixer.IsAlive(old));
    EXPECT_TRUE(mixer.IsAlive(fresh));

    mixer.SetClip(old, ConstantClip(0.5f, 100));
    mixer.Play(old);
    mixer.PlayOneShot(old, ConstantClip(0.5f, 100));
    EXPECT_EQ(mixer.Clip(fresh), nullptr);
    EXPECT_FALSE(mixer.IsPlaying(fresh));
    // Silence also shows that destroying the source ended its loop and its one-shot.
    EXPECT_EQ(Peak(Render(64)), 0.0f);
}

TEST_F(MixerTest, ChangingTheClipStopsAndPlayRestarts) {
    const SourceId id = PlayingSource(RampClip(1000), false);
    Render(500);
    // Play on a source already playing starts it over, so the next frame is the ramp's first
    // sample, 0.
    mixer.Play(id);
    EXPECT_FLOAT_EQ(mixer.Time(id), 0.0f);
    EXPECT_EQ(Render(1)[0], 0.0f);

    mixer.SetClip(id, ConstantClip(0.5f, 100));
    EXPECT_FALSE(mixer.IsPlaying(id));
    mixer.SetClip(id, std::make_shared<AudioClip>());  // empty: logged, never plays
    mixer.Play(id);
    EXPECT_FALSE(mixer.IsPlaying(id));
}

TEST_F(MixerTest, SetTimeStartsPlaybackPartWay) {
    const SourceId id = mixer.CreateSource();
    mixer.SetClip(id, RampClip(44100));
    // Set before Play, which keeps this position when starting a stopped source. Half a second is
    // sample 22050 of a ramp over 44100, hence 0.5.
    mixer.SetTime(id, 0.5f);
    mixer.Play(id);
    EXPECT_NEAR(Render(1)[0], 0.5f, 1e-5f);
}

}  // namespace
}  // namespace seabed
