/*
 * Checks the synthesised game clips as raw samples, then the library that hands them out by name.
 * One set of clips is built on first use and shared by the tests as the reference for a second
 * synthesis, for the library's on-demand and background builds, and for the recipes' declared
 * shapes. The last test plays sampled and length-only clips side by side in two mixers, to show
 * that timing depends on a clip's length and not on its samples.
 */
#include "engine/audio/clip_synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/audio/clip_library.hpp"
#include "engine/audio/mixer.hpp"

namespace seabed {
namespace {

// The static local is synthesised on the first call and kept for the whole run, so references into
// it stay valid between tests.
const ClipList& Clips() {
    static const ClipList clips = SynthesizeGameClips();
    return clips;
}

// A missing name is reported as a failure without stopping the test, and the caller gets an empty
// static clip, so the returned reference is valid either way.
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

// This set and the one below are disjoint and together name the whole expected clip list, so a new
// clip has to be added to one of them.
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
    // Comparing the union with the names found catches missing and unexpected clips alike;
    // duplicates were caught by the insert above, since a set would hide them.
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
        // The largest step among the first eight and last eight neighbouring pairs. The deepest
        // read is s[size - 9], which the size check above keeps in range.
        float nearby = 0.0f;
        for (std::size_t i = 1; i <= 8; ++i) {
            nearby = std::max(nearby, std::abs(s[i] - s[i - 1]));
            nearby = std::max(nearby, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
        }
        // The small constant leaves room for loops whose ends are nearly flat. With nearby at
        // 0.02, the seam may jump by up to 0.031.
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
    // Dividing by length gives crossings per second, so the longer beep does not win merely by
    // lasting longer. A plain tone crosses zero twice a cycle, so the ratio stands for the ratio
    // of pitches.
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
    // A copy of the list with a second "skid" at its end. The later entry must replace the earlier
    // one, which is why the library's size stays that of the original list.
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
        // A new library for each pass, so clips built in the first pass cannot satisfy the second.
        ClipLibrary library = ClipLibrary::BuiltIn();
        if (prefetch) library.PrefetchInBackground();
        ASSERT_EQ(library.Size(), Clips().size());
        for (const auto& expected : Clips()) {
            const auto clip = library.Find(expected->name);
            ASSERT_NE(clip, nullptr) << expected->name;
            EXPECT_EQ(clip->name, expected->name);
            EXPECT_EQ(clip->samples, expected->samples) << expected->name;
            // Compares pointers, not samples: a second lookup must return the very same clip
            // object.
            EXPECT_EQ(library.Find(expected->name), clip) << "built again: " << expected->name;
        }
    }
}

// A recipe's shape is what it builds: a headless run plays length-only clips made from it.
TEST(ClipLibraryTest, RecipeShapesAreTheBuiltClips) {
    const ClipRecipes& recipes = GameClipRecipes();
    ASSERT_EQ(recipes.size(), Clips().size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        SCOPED_TRACE(recipes[i].name);
        EXPECT_EQ(recipes[i].shape.samples, static_cast<int>(Clips()[i]->samples.size()));
        EXPECT_EQ(recipes[i].shape.loopable, Clips()[i]->loopable);
    }
}

// Played by a mixer that only moves its voices on, a length-only clip ends, loops and reports
// its time on the same frames as the synthesised one, as a source or a one-shot, at any pitch;
// mixed for a listener anyway it is silence.
TEST(ClipLibraryTest, LengthOnlyClipsPlayExactlyLikeTheSynthesisedOnes) {
    ClipLibrary lengthsOnly = ClipLibrary::BuiltIn();
    // Must come before the first Find, so that the lookups below return clips with a length but no
    // samples.
    lengthsOnly.BuildLengthsOnly();
    for (const auto& built : Clips()) {
        SCOPED_TRACE(built->name);
        const auto counted = lengthsOnly.Find(built->name);
        ASSERT_NE(counted, nullptr);
        EXPECT_TRUE(counted->samples.empty());
        EXPECT_EQ(counted->Length(), built->Length());
        EXPECT_EQ(counted->loopable, built->loopable);
        // At 8000 Hz and pitch 1.37 a 44100 Hz clip moves about 7.55 samples a frame. The 40
        // blocks of 333 frames thus cover about 2.28 seconds of clip, and shorter clips end or
        // wrap on the way, mostly inside a block.
        Mixer a(8000), b(8000);
        const auto start = [&](Mixer& m, const std::shared_ptr<const AudioClip>& clip) {
            const SourceId id = m.CreateSource();
            m.SetClip(id, clip);
            m.SetLoop(id, clip->loopable);
            m.SetPitch(id, 1.37f);
            m.Play(id);
            m.PlayOneShot(id, clip, 1.0f);
            return id;
        };
        const SourceId ia = start(a, built), ib = start(b, counted);
        for (int block = 0; block < 40; ++block) {
            a.Advance(333);
            b.Advance(333);
            // Exact equality, not a tolerance: both mixers must take the same steps, or a headless
            // run could end a sound on another frame.
            ASSERT_EQ(a.Time(ia), b.Time(ib)) << "block " << block;
            ASSERT_EQ(a.IsPlaying(ia), b.IsPlaying(ib)) << "block " << block;
            ASSERT_EQ(a.OneShotsPlaying(ia), b.OneShotsPlaying(ib)) << "block " << block;
        }
        // Filled with ones, so the silence has to be written by Render. The source is played again
        // because a one-time clip may have ended in the loop above.
        std::vector<float> out(2 * 256, 1.0f);
        b.Play(ib);
        b.Render(out.data(), 256);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
    }
}

}  // namespace
}  // namespace seabed
