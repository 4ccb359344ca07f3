/*
 * Renders two looping music clips into sample buffers and hands them over as finished AudioClips.
 * Both tracks follow one path: a Pattern fixes tempo and buffer length, nested loops turn chord
 * tables into note times and pitches, and synth_kit calls add each sound to the buffer. Level
 * shaping comes after the last sound is added, because it has to see the whole mix. AddMusicClips
 * builds both and appends them to the caller's list.
 */
#include <cmath>

#include "engine/audio/clip_recipes.hpp"
#include "engine/audio/synth_kit.hpp"

namespace seabed::synth {
namespace {

// Equal temperament around A4: note 69 gives 440 Hz, and 57, twelve semitones lower, gives 220 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// A bar count times four beats; every note is written with wrap-around so what rings past the
// end lands in the start, and the loop joins without a seam.
struct Pattern {
    double bpm;
    int beats;
    // Seconds per beat: 60 / 80 = 0.75 s for the menu tempo, so its 8 beats last 6 s.
    double Beat() const { return 60.0 / bpm; }
    double Length() const { return beats * Beat(); }
};

// Am7, Fmaj7, Cmaj7, Em7 under the sea: slow, echoing, with bubbles rising. Two beats a chord
// keep the loop short.
std::shared_ptr<const AudioClip> MenuMusic() {
    const Pattern p{80.0, 8};
    const double beat = p.Beat();
    std::vector<float> out(Samples(p.Length()), 0.0f);
    // The arpeggio gets its own buffer so that the echo below repeats it alone, leaving bass, pads
    // and bubbles dry.
    std::vector<float> arpBus(out.size(), 0.0f);
    const int chords[4][4] = {
        {57, 60, 64, 67}, {53, 57, 60, 64}, {48, 52, 55, 59}, {52, 55, 59, 62}};
    // Order in which the chord tones are struck: {57, 60, 64, 67} raised an octave plays 69, 76,
    // 79, 72.
    const int arp[4] = {0, 2, 3, 1};
    for (int c = 0; c < 4; ++c) {
        const double at = c * 2 * beat;
        const int* chord = chords[c];
        // Four half-beat steps fill the chord's two beats. Each note lasts 0.6 s against a spacing
        // of 0.375 s, so neighbours overlap.
        for (int step = 0; step < 4; ++step) {
            AddNote(arpBus,
                    {.start = at + step * beat * 0.5,
                     .length = 0.6,
                     .freq = Midi(chord[arp[step]] + 12),
                     .amp = 0.25f,
                     .attack = 0.006,
                     .decay = 0.18},
                    true);
        }
        // Keeps the bass in a narrow band: 57, 53 and 52 drop two octaves to 33, 29 and 28, while
        // 48 drops just one, to 36, instead of sinking to 24.
        const int root = chord[0] < 52 ? chord[0] - 12 : chord[0] - 24;
        AddNote(out,
                {.start = at,
                 .length = 2 * beat + 0.2,
                 .freq = Midi(root),
                 .amp = 0.4f,
                 .attack = 0.05,
                 .decay = 1.0,
                 .wave = Wave::Soft},
                true);
        // Starts at 1 because the bass note above already carries the root.
        for (int k = 1; k < 4; ++k) {
            AddNote(out,
                    {.start = at,
                     .length = 2 * beat + 0.2,
                     .freq = Midi(chord[k]),
                     .amp = 0.07f,
                     .attack = 0.4,
                     .decay = 2.5},
                    true);
        }
    }
    // Dotted-eighth echoes, the watery shimmer of the arpeggio.
    LoopEcho(arpBus, Samples(beat * 0.75), 0.45f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] += arpBus[i];
    // A constant seed, with two draws per bubble in a fixed order: start, then pitch. Swapping or
    // adding draws changes the bubbles that follow.
    Rng rng(211);
    for (int i = 0; i < 8; ++i) {
        const double start = rng.Unit() * p.Length();
        // A draw of 0.5 gives 850 Hz, and the glide then ends at 2125 Hz.
        const double base = 500.0 + 700.0 * rng.Unit();
        AddNote(out,
                {.start = start,
                 .length = 0.07,
                 .freq = base,
                 .freqEnd = base * 2.5,
                 .amp = 0.08f,
                 .attack = 0.01,
                 .decay = 0.04},
                true);
    }
    Normalize(out, 0.55f);
    return MakeClip("menuMusic", std::move(out), true);
}

// Am, F, C, G at a driving pace: kick on the beat, snare on two and four, off-beat hats, an
// eighth-note bass and a sixteenth-note arpeggio.
std::shared_ptr<const AudioClip> RaceMusic() {
    const Pattern p{140.0, 16};
    std::vector<float> out(Samples(p.Length()), 0.0f);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    // Indices 0 to 2 pick a chord tone an octave up; 3 stands for the root two octaves up, so it
    // must not index the three-note chord directly.
    const int arp[16] = {0, 1, 2, 1, 0, 1, 2, 3, 0, 1, 2, 1, 3, 2, 1, 2};
    Rng rng(223);
    const double beat = p.Beat();
    for (int bar = 0; bar < 4; ++bar) {
        const double barStart = bar * 4 * beat;
        const int* chord = chords[bar];
        for (int b = 0; b < 4; ++b) {
            const double at = barStart + b * beat;
            AddNote(out,
                    {.start = at,
                     .length = 0.28,
                     .freq = 160,
                     .freqEnd = 42,
                     .amp = 0.9f,
                     .attack = 0.001,
                     .decay = 0.12},
                    true);
            // Beats count from 0, so odd values are beats two and four. The snare is a noise burst
            // plus a short falling tone at the same instant.
            if (b % 2 == 1) {
                AddNoiseHit(out,
                            {.start = at,
                             .length = 0.18,
                             .decay = 0.05,
                             .amp = 0.45f,
                             .lowCut = 900,
                             .highCut = 7000},
                            rng, true);
                AddNote(out,
                        {.start = at,
                         .length = 0.1,
                         .freq = 190,
                         .freqEnd = 150,
                         .amp = 0.3f,
                         .attack = 0.001,
                         .decay = 0.04},
                        true);
            }
            AddNoiseHit(out,
                        {.start = at + beat * 0.5,
                         .length = 0.05,
                         .decay = 0.012,
                         .amp = 0.25f,
                         .lowCut = 7000},
                        rng, true);
        }
        // Eight half-beat steps make a bar. Odd steps jump an octave, so root 57 alternates 33 and
        // 45, and a length of 0.45 beat leaves a small gap before the next note.
        for (int e = 0; e < 8; ++e) {
            const int root = chord[0] - 24 + (e % 2 ? 12 : 0);
            AddNote(out,
                    {.start = barStart + e * beat * 0.5,
                     .length = beat * 0.45,
                     .freq = Midi(root),
                     .amp = 0.35f,
                     .attack = 0.003,
                     .decay = 0.15,
                     .wave = Wave::Saw},
                    true);
        }
        for (int s = 0; s < 16; ++s) {
            const int idx = arp[s];
            const int note = idx < 3 ? chord[idx] + 12 : chord[0] + 24;
            AddNote(out,
                    {.start = barStart + s * beat * 0.25,
                     .length = beat * 0.3,
                     .freq = Midi(note),
                     .amp = 0.12f,
                     .attack = 0.002,
                     .decay = 0.07,
                     .wave = Wave::Square},
                    true);
        }
    }
    // Clipping comes before Normalize: it acts on the raw sum of the layers, and the final level
    // is set on the already clipped signal.
    for (float& s : out) s = SoftClip(s);
    Normalize(out, 0.6f);
    return MakeClip("raceMusic", std::move(out), true);
}

}  // namespace

void AddMusicClips(ClipList& clips) {
    clips.push_back(MenuMusic());
    clips.push_back(RaceMusic());
}

}  // namespace seabed::synth
