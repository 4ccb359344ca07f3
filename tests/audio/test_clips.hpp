#pragma once
// Tiny clips whose every sample is known, so mixed output can be checked exactly.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace seabed::testing {

inline std::shared_ptr<const AudioClip> ConstantClip(float value, int count, int rate = 44100) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->sampleRate = rate;
    clip->samples.assign(count, value);
    return clip;
}

// samples[i] = i / count: linear interpolation shows as exact in-between values.
inline std::shared_ptr<const AudioClip> RampClip(int count) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "ramp";
    for (int i = 0; i < count; ++i) clip->samples.push_back(static_cast<float>(i) / count);
    return clip;
}

}  // namespace seabed::testing
