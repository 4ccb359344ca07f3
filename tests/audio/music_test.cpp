// The music: scores read from their pattern files, played as they go by MusicStream, and the
// shipped themes themselves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/clip_library.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/music_score.hpp"
#include "engine/audio/music_stream.hpp"
#include "engine/audio/music_themes.hpp"
#include "platform/log.hpp"

namespace seabed {
namespace {

using Json = nlohmann::json;

// Two bars of four steps: a lead with a held note and a chord, a drum that cycles a one-bar
// pattern, and a bass played twice, the second time a fifth up.
Json SmallScore() {
    return Json::parse(R"({
        "bpm": 120, "stepsPerBeat": 2, "stepsPerBar": 4,
        "instruments": {
            "lead": {"role": "melody", "wave": "square"},
            "drum": {"role": "rhythm", "wave": "noise", "pitch": 40},
            "bass": {"role": "bass", "wave": "saw"}
        },
        "patterns": {
            "tune": "A4 - . C4+E4 | B3 . - .",
            "beat": "X . x .",
            "low": "A2 . . ."
        },
        "sections": {"one": {"bars": 2, "lead": ["tune"], "drum": ["beat"],
                             "bass": ["low", "low+7"]}},
        "form": ["one"]
    })");
}

std::shared_ptr<const MusicScore> Parse(const Json& json) {
    std::string error;
    auto score = ParseMusicScore(json, error);
    EXPECT_TRUE(score) << error;
    return score;
}

TEST(MusicScoreTest, PatternsBecomeNotesWithHoldsChordsCyclesAndTranspositions) {
    const auto score = Parse(SmallScore());
    ASSERT_TRUE(score);
    EXPECT_EQ(score->totalSteps, 8);
    EXPECT_DOUBLE_EQ(score->Seconds(), 2.0);
    struct Expected {
        int step, length, instrument;
        float midi, velocity;
    };
    // Instruments are numbered in name order: bass 0, drum 1, lead 2.
    const std::vector<Expected> expected = {
        {0, 1, 0, 45, 0.8f}, {0, 1, 1, 40, 1.0f}, {0, 2, 2, 69, 0.8f}, {2, 1, 1, 40, 0.7f},
        {3, 1, 2, 60, 0.8f}, {3, 1, 2, 64, 0.8f}, {4, 1, 0, 52, 0.8f}, {4, 1, 1, 40, 1.0f},
        {4, 1, 2, 59, 0.8f}, {6, 1, 1, 40, 0.7f}};
    ASSERT_EQ(score->notes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const MusicNote& n = score->notes[i];
        EXPECT_EQ(n.step, expected[i].step);
        EXPECT_EQ(n.length, expected[i].length);
        EXPECT_EQ(n.instrument, expected[i].instrument);
        EXPECT_FLOAT_EQ(n.midi, expected[i].midi);
        EXPECT_FLOAT_EQ(n.velocity, expected[i].velocity);
    }
}

TEST(MusicScoreTest, NoteNames) {
    const std::pair<const char*, int> good[] = {{"A4", 69},  {"C4", 60}, {"C#3", 49},
                                                {"Bb2", 46}, {"c5", 72}, {"B0", 23}};
    for (const auto& [name, midi] : good) {
        int got = -1;
        EXPECT_TRUE(ParseNoteName(name, got)) << name;
        EXPECT_EQ(got, midi) << name;
    }
    for (const char* bad : {"H4", "C", "C#", "A10", "A-1", "x", "Cb"}) {
        int got = -1;
        EXPECT_FALSE(ParseNoteName(bad, got)) << bad;
    }
}

TEST(MusicScoreTest, ABrokenScoreNamesTheFieldAtFault) {
    struct Case {
        const char* pointer;  // where the good score is spoiled
        Json value;
        const char* error;  // part of the message
    };
    const Case cases[] = {
        {"/bpm", "fast", "bpm: not a number"},
        {"/bpm", 0, "bpm: 0 is outside"},
        {"/patterns/tune", "A4 Q7", "patterns.tune: step 1: \"Q7\""},
        {"/patterns/tune", "", "patterns.tune: no steps"},
        {"/sections/one/bass", Json::array({"low", "nothing+2"}), "no pattern \"nothing\""},
        {"/sections/one/flute", Json::array({"tune"}), "sections.one.flute: no such instrument"},
        {"/sections/one/bars", 0, "sections.one.bars"},
        {"/instruments/lead/wave", "banjo", "instruments.lead.wave: unknown value"},
        {"/instruments/lead/gain", -1, "instruments.lead.gain"},
        {"/form", Json::array({"two"}), "form: \"two\" is not a section"},
        {"/form", Json::array(), "form: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Json json = SmallScore();
        json[Json::json_pointer(c.pointer)] = c.value;
        std::string error;
        EXPECT_FALSE(ParseMusicScore(json, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

TEST(MusicStreamTest, PlaysTheScoreAndStartsAgainAfterItsLastStep) {
    const auto score = Parse(SmallScore());
    ASSERT_TRUE(score);
    MusicStream stream(score, 8000);
    EXPECT_DOUBLE_EQ(stream.Length(), 2.0);
    std::vector<float> out(8000 * 3 / 2);
    stream.Render(out.data(), static_cast<int>(out.size()));
    EXPECT_GT(Peak(out), 0.05f);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return std::isfinite(s); }));
    EXPECT_NEAR(stream.Time(), 1.5, 1e-9);
    stream.Render(out.data(), 8000);  // across the end
    EXPECT_NEAR(stream.Time(), 0.5, 1e-9);
    stream.Seek(3.25);
    EXPECT_NEAR(stream.Time(), 1.25, 1e-9);
}

TEST(MusicStreamTest, AScoreClipPlaysThroughAMixerSourceMutesAndStopRewinds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "theme";
    clip->score = Parse(SmallScore());
    ASSERT_TRUE(clip->score);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    Mixer mixer(8000);
    const SourceId id = mixer.CreateSource();
    mixer.SetClip(id, clip);
    mixer.Play(id);
    std::vector<float> out(2 * 4000);
    mixer.Render(out.data(), 4000);
    EXPECT_GT(Peak(out), 0.05f);
    EXPECT_NEAR(mixer.Time(id), 0.5f, 1e-4f);
    mixer.SetMasterVolume(0.0f);  // the sound setting switched off
    mixer.Render(out.data(), 256);
    mixer.Render(out.data(), 4000);
    EXPECT_EQ(Peak(out), 0.0f);
    mixer.SetMasterVolume(1.0f);
    mixer.PlayOneShot(id, clip);  // a score is no one-shot: ignored
    EXPECT_EQ(mixer.OneShotsPlaying(id), 0);
    mixer.Stop(id);
    EXPECT_EQ(mixer.Time(id), 0.0f);
    mixer.Render(out.data(), 4000);
    EXPECT_EQ(Peak(out), 0.0f);
}

// What a player hears: a menu theme and race themes, each a minute or more before it repeats,
// each with a tune, a bass line and a beat, none of them clipping on its own.
TEST(ShippedMusicTest, EveryThemeIsLongWithMelodyBassAndRhythm) {
    ClipLibrary clips;
    EXPECT_EQ(AddMusicThemes(clips, SEABED_TEST_DIR "/../assets"), 3);
    std::set<std::string> names;
    for (const std::string& name : clips.Names()) {
        SCOPED_TRACE(name);
        const auto clip = clips.Find(name);
        names.insert(clip->name);
        ASSERT_TRUE(clip->score);
        EXPECT_GE(clip->Length(), 60.0f);
        std::set<MusicRole> sounding;
        for (const MusicNote& n : clip->score->notes)
            sounding.insert(clip->score->instruments[n.instrument].role);
        for (MusicRole role : {MusicRole::Melody, MusicRole::Bass, MusicRole::Rhythm})
            EXPECT_TRUE(sounding.count(role)) << "role " << static_cast<int>(role);
        MusicStream stream(clip->score, 8000);
        std::vector<float> out(static_cast<std::size_t>(8000 * clip->Length()));
        stream.Render(out.data(), static_cast<int>(out.size()));
        EXPECT_LT(Peak(out), 0.9f);
        EXPECT_GT(Peak(out), 0.3f);
    }
    EXPECT_EQ(names, (std::set<std::string>{"menuMusic", "raceMusic", "raceMusic2"}));
}

// A theme file that is broken or beyond the limits of any file read from outside (nested far
// deeper than a score is) is left out with a line naming it; the good ones beside it still play.
TEST(ShippedMusicTest, ABrokenThemeFileIsLeftOutAndNamed) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("seabed-music-" + std::to_string(getpid()));
    fs::create_directories(dir / "music");
    std::ofstream(dir / "music" / "good.json") << SmallScore().dump();
    std::ofstream(dir / "music" / "deep.json") << std::string(100000, '[');
    std::ofstream(dir / "music" / "cut.json") << R"({"bpm": 120,)";
    std::vector<std::string> lines;
    log::SetQuiet(true);
    log::SetSink([&lines](log::Level, std::string_view line) { lines.emplace_back(line); });
    ClipLibrary clips;
    EXPECT_EQ(AddMusicThemes(clips, dir.string()), 1);
    log::SetSink(nullptr);
    fs::remove_all(dir);
    EXPECT_EQ(clips.Names(), std::vector<std::string>{"good"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("cut.json: not valid JSON"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("deep.json: nested deeper than 64 levels"), std::string::npos)
        << lines[1];
}

}  // namespace
}  // namespace seabed
