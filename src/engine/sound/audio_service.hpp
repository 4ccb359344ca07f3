#pragma once
// The world's sound service: the mixer and the named clips it can play.
#include <memory>

#include "engine/audio/clip_library.hpp"
#include "engine/audio/mixer.hpp"

namespace seabed {

struct AudioService {
    Mixer mixer;
    ClipLibrary clips = ClipLibrary::BuiltIn();
};

}  // namespace seabed
