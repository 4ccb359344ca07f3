#pragma once
// The world's sound service: the mixer and the named clips it can play.
#include <memory>

#include "engine/audio/clip_library.hpp"
#include "engine/audio/mixer.hpp"

namespace seabed {

struct AudioService {
    // Headless runs hear nothing: their null sink only advances the voices, at a low rate, to
    // keep playback state exact (one-shots ending, looped time).
    static constexpr int kHeadlessRate = 8000;

    explicit AudioService(int outputRate = Mixer::kDefaultRate) : mixer(outputRate) {}
    Mixer mixer;
    ClipLibrary clips = ClipLibrary::BuiltIn();
};

}  // namespace seabed
