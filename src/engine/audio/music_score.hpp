#pragma once
// A theme written as patterns: instruments, step patterns of notes and drum hits, sections made
// of patterns, and the order the sections play in. The mixer plays a score as it goes
// (MusicStream), so a minute-long theme costs a few kilobytes instead of megabytes of samples
// built at start-up.
//
// File format (assets/music/NAME.json; the clip is named NAME):
//   "bpm", "stepsPerBeat" (4: sixteenth notes), "stepsPerBar", "gain",
//   "echo": {"beats", "feedback"},
//   "instruments": {NAME: {"role": "melody|bass|harmony|rhythm", "wave":
//       "sine|triangle|square|saw|noise|kick", "gain", "attack", "decay", "sustain", "release",
//       "lowpass", "highpass", "detune" (cents, a second oscillator), "echo" (send), "pitch"
//       (the note of a drum hit)}},
//   "patterns": {NAME: "steps"}: one token a step; "A4", "C#3", "Bb2" start a note, "A3+C4+E4"
//       a chord, "x" a hit at the instrument's pitch ("X" accented), "-" holds, "." rests, and
//       "|" between bars is only for the reader,
//   "sections": {NAME: {"bars", INSTRUMENT: [PATTERN, "PATTERN+5", ...]}}: each instrument plays
//       its patterns in turn (optionally transposed by semitones) until the section is full,
//   "form": [SECTION, ...]: the whole theme, which then starts again.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace seabed {

enum class MusicWave { Sine, Triangle, Square, Saw, Noise, Kick };
enum class MusicRole { Melody, Bass, Harmony, Rhythm };

struct MusicInstrument {
    std::string name;
    MusicRole role = MusicRole::Melody;
    MusicWave wave = MusicWave::Sine;
    float gain = 0.3f;
    float attack = 0.005f;  // seconds of linear rise
    float decay = 0.2f;     // time constant of the fall to the sustain level
    float sustain = 0.0f;   // level held while the note is down
    float release = 0.1f;   // time constant of the fall after the note ends
    float lowpass = 0.0f;   // Hz, 0: open
    float highpass = 0.0f;  // Hz, 0: none
    float detune = 0.0f;    // cents of a second oscillator, 0: none
    float echo = 0.0f;      // share sent to the echo
    float pitch = 60.0f;    // MIDI note of a drum hit
};

struct MusicNote {
    int step = 0;    // start, in steps from the top of the theme
    int length = 1;  // steps the note is held
    int instrument = 0;
    float midi = 60.0f;
    float velocity = 0.8f;
};

struct MusicScore {
    double bpm = 120.0;
    int stepsPerBeat = 4;
    int stepsPerBar = 16;
    int totalSteps = 0;
    float gain = 0.5f;
    double echoBeats = 0.75;
    float echoFeedback = 0.0f;
    std::vector<MusicInstrument> instruments;
    std::vector<MusicNote> notes;  // by start step

    double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
    double Seconds() const { return totalSteps * StepSeconds(); }
};

// Builds the score, or returns null with `error` naming the field at fault.
std::shared_ptr<const MusicScore> ParseMusicScore(const nlohmann::json& json, std::string& error);

// Reads the pitch of a note token ("A4", "C#3", "Bb2") as a MIDI number; false if it is none.
bool ParseNoteName(std::string_view token, int& midi);

}  // namespace seabed
