#pragma once
// A sound held fully in memory: mono float samples at the clip's own rate, or a score. Clips are
// shared read-only between the game and the mixer (shared_ptr<const AudioClip>), so a clip stays
// alive while any voice still plays it.
#include <memory>
#include <string>
#include <vector>

namespace seabed {

struct MusicScore;

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  // mono, nominally within [-1, 1]
    // Made to be played looped: its last sample runs into its first without a click.
    bool loopable = false;
    // A theme played from its score as it goes (MusicStream) instead of from samples; such a
    // clip has no samples and loops by itself.
    std::shared_ptr<const MusicScore> score;

    // Duration in seconds at its own rate; 0 for an empty or rate-less clip.
    float Length() const;
};

}  // namespace seabed
