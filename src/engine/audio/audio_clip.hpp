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
    // A clip built for a run nobody hears (headless) is length-only: it holds no samples, only
    // how many it would have, which is all that playing it silently needs.
    int lengthOnlySamples = 0;
    // Made to be played looped: its last sample runs into its first without a click.
    bool loopable = false;
    // A theme played from its score as it goes (MusicStream) instead of from samples; such a
    // clip has no samples and loops by itself.
    std::shared_ptr<const MusicScore> score;

    // How many samples it plays: those it holds, or a length-only clip's count.
    int SampleCount() const {
        return samples.empty() ? lengthOnlySamples : static_cast<int>(samples.size());
    }

    // Duration in seconds at its own rate; 0 for an empty or rate-less clip.
    float Length() const;
};

}  // namespace seabed
