#pragma once
// The inner loop of the mixer: one voice resampled (linear interpolation) and added into an
// interleaved stereo buffer. Kept apart so it can be read, tested and tuned on its own.
namespace seabed {

// Per-ear gain at the first and just past the last frame of a block; the gain slides between
// them so volume set once per physics step does not step audibly ("zipper" noise).
struct GainRamp {
    float left0 = 1.0f, right0 = 1.0f;
    float left1 = 1.0f, right1 = 1.0f;
};

struct VoiceCursor {
    double position = 0.0;  // in clip samples
    double step = 1.0;      // clip samples per output frame
};

// Adds `frames` frames. Returns false once a voice that does not loop has run past its last
// sample (the rest of the block is left untouched).
bool MixVoice(const float* samples, int count, bool loop, VoiceCursor& cursor, const GainRamp& gain,
              float* out, int frames);

// Moves the cursor over `frames` frames as MixVoice does, without reading or writing a sample:
// where nobody listens (headless runs), one-shots still end and looped time still turns.
bool AdvanceVoice(int count, bool loop, VoiceCursor& cursor, int frames);

}  // namespace seabed
