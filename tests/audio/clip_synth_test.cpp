#include "engine/audio/clip_synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/clip_library.hpp"

namespace seabed {
namespace {

const ClipList& Clips() {
    static const ClipList clips = SynthesizeGameClips();
    return clips;
}

const AudioClip& Get(const std::string& name) {
    for (const auto& clip : Clips()) {
        if (clip->name == name) return *clip;
    }
    static const AudioClip none;
    ADD_FAILURE() << "no clip " << name;
    return none;
}

float Peak(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

int ZeroCrossings(const AudioClip& clip) {
    int count = 0;
    for (std::size_t i = 1; i < clip.samples.size(); ++i) {
        count += (clip.samples[i - 1] < 0.0f) != (clip.samples[i] < 0.0f);
    }
    return count;
}

const std::set<std::string> kLoopable = {
    "coinsCounting", "engineIdle",   "engineLow",   "engineHigh",  "nitroLoop", "skid",
    "surfaceRoad",   "surfaceGrass", "surfaceSand", "surfaceSnow", "siren"};
const std::set<std::string> kOneTime = {"buttonClick", "coinPop",   "coinPick",      "nitroPick",
                                        "explosion",   "purchase",  "levelComplete", "bip",
                                        "beep",        "gearShift", "crash"};

TEST(ClipSynthTest, EveryClipExistsOnceAndIsAudible) {
    std::set<std::string> names;
    for (const auto& clip : Clips()) {
        SCOPED_TRACE(clip->name);
        EXPECT_TRUE(names.insert(clip->name).second) << "duplicate";
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GT(clip->samples.size(), 1000u);
        EXPECT_LT(clip->Length(), 12.0f);
        EXPECT_GT(Peak(*clip), 0.3f);
        EXPECT_LE(Peak(*clip), 1.0f);
        EXPECT_TRUE(std::all_of(clip->samples.begin(), clip->samples.end(),
                                [](float s) { return std::isfinite(s); }));
        EXPECT_EQ(clip->loopable, kLoopable.count(clip->name) == 1);
    }
    std::set<std::string> expected = kLoopable;
    expected.insert(kOneTime.begin(), kOneTime.end());
    EXPECT_EQ(names, expected);
}

// The jump from the last sample back to the first is like the steps on either side of it, so
// looping adds no click.
TEST(ClipSynthTest, LoopsJoinWithoutAClick) {
    for (const auto& name : kLoopable) {
        SCOPED_TRACE(name);
        const auto& s = Get(name).samples;
        ASSERT_GT(s.size(), 16u);
        float nearby = 0.0f;
        for (std::size_t i = 1; i <= 8; ++i) {
            nearby = std::max(nearby, std::abs(s[i] - s[i - 1]));
            nearby = std::max(nearby, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
        }
        EXPECT_LE(std::abs(s.front() - s.back()), 1.5f * nearby + 1e-3f);
    }
}

TEST(ClipSynthTest, OneTimeClipsFadeOut) {
    for (const auto& name : kOneTime) {
        SCOPED_TRACE(name);
        EXPECT_LT(std::abs(Get(name).samples.back()), 0.01f);
    }
}

TEST(ClipSynthTest, BeepIsHigherAndLongerThanBip) {
    const AudioClip& bip = Get("bip");
    const AudioClip& beep = Get("beep");
    EXPECT_GT(beep.Length(), bip.Length());
    EXPECT_GT(ZeroCrossings(beep) / beep.Length(), 1.5f * ZeroCrossings(bip) / bip.Length());
}

TEST(ClipSynthTest, SameSamplesEveryRun) {
    const ClipList again = SynthesizeGameClips();
    ASSERT_EQ(again.size(), Clips().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i]->samples, Clips()[i]->samples) << again[i]->name;
    }
}

TEST(ClipLibraryTest, FindsByNameAndMissingIsEmpty) {
    auto replacement = std::make_shared<AudioClip>();
    replacement->name = "skid";
    ClipList clips = Clips();
    clips.push_back(replacement);
    ClipLibrary library(clips);
    EXPECT_EQ(library.Find("skid"), replacement);
    EXPECT_EQ(library.Find("horn"), nullptr);
    EXPECT_EQ(library.Size(), Clips().size());
}

// Every recipe builds the clip its entry names, once, whether the game thread asks first or
// the background thread gets there first; the built clip is the one SynthesizeGameClips makes.
TEST(ClipLibraryTest, BuiltInClipsAreBuiltOnceOnDemandOrAhead) {
    for (const bool prefetch : {false, true}) {
        SCOPED_TRACE(prefetch ? "prefetched" : "on demand");
        ClipLibrary library = ClipLibrary::BuiltIn();
        if (prefetch) library.PrefetchInBackground();
        ASSERT_EQ(library.Size(), Clips().size());
        for (const auto& expected : Clips()) {
            const auto clip = library.Find(expected->name);
            ASSERT_NE(clip, nullptr) << expected->name;
            EXPECT_EQ(clip->name, expected->name);
            EXPECT_EQ(clip->samples, expected->samples) << expected->name;
            EXPECT_EQ(library.Find(expected->name), clip) << "built again: " << expected->name;
        }
    }
}

}  // namespace
}  // namespace seabed
