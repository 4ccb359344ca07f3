/*
 * Works out a clip's playing time: a score's own length comes first, otherwise samples over rate,
 * so 22050 samples at 44100 last 0.5 seconds.
 */
#include "engine/audio/audio_clip.hpp"

#include "engine/audio/music_score.hpp"

namespace seabed {

float AudioClip::Length() const {
    if (score) return static_cast<float>(score->Seconds());
    if (sampleRate <= 0) return 0.0f;
    return static_cast<float>(SampleCount()) / static_cast<float>(sampleRate);
}

}  // namespace seabed
