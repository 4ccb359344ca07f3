#pragma once
// Plays a MusicScore as the mixer asks for samples: a small pool of synthesiser voices started
// by the score's notes, and one echo. Everything it needs is allocated when it is made, on the
// game thread; Render allocates nothing, so the audio callback may call it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/music_score.hpp"

namespace seabed {

class MusicStream {
public:
    MusicStream(std::shared_ptr<const MusicScore> score, int outputRate);

    // Writes `frames` mono samples (overwriting) and moves on; the theme starts again after its
    // last step, with the notes still ringing carried over the join.
    void Render(float* mono, int frames);
    // Jumps to `seconds` into the theme, silencing every voice.
    void Seek(double seconds);
    // Moves on by `frames` without synthesising them, where nobody listens: the theme's time
    // stays exact, the voices fall silent.
    void Skip(int frames);
    double Time() const { return position_ / rate_; }
    double Length() const { return totalSamples_ / rate_; }

private:
    static constexpr int kVoices = 32;
    struct Voice {
        bool active = false;
        int instrument = 0;
        double phase = 0.0, phase2 = 0.0;
        double step = 0.0, step2 = 0.0;  // cycles a sample
        float velocity = 0.0f;
        float level = 0.0f;  // envelope
        int heldFor = 0;     // samples left before the note is let go
        int attackLeft = 0;  // samples of attack left
        float attackStep = 0.0f;
        bool released = false;
        float low = 0.0f, high = 0.0f;  // filter states
        float sweep = 0.0f;             // kick: pitch multiplier above the note, falling to 0
        std::uint64_t serial = 0;
    };
    // Per instrument, in per-sample terms.
    struct Coefficients {
        float decay = 0.0f, release = 0.0f;
        float lowpass = 1.0f, highpass = 0.0f;  // one-pole factors; 1 / 0: bypass
        float detuneRatio = 1.0f;
    };

    void Start(const MusicNote& note);
    void RenderVoices(float* mono, float* echoSend, int frames);
    float Oscillate(Voice& v, MusicWave wave);

    std::shared_ptr<const MusicScore> score_;
    double rate_;
    double samplesPerStep_;
    double totalSamples_;
    double position_ = 0.0;  // samples into the theme
    std::size_t nextNote_ = 0;
    std::array<Voice, kVoices> voices_{};
    std::vector<Coefficients> coefficients_;
    std::uint64_t serial_ = 1;
    std::uint32_t noise_ = 0x2545F491u;
    std::vector<float> echo_;
    std::size_t echoAt_ = 0;
    std::vector<float> sendScratch_;
};

}  // namespace seabed
