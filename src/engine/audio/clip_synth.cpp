#include "engine/audio/clip_synth.hpp"

#include "engine/audio/clip_recipes.hpp"

namespace seabed {

ClipList SynthesizeGameClips() {
    ClipList clips;
    clips.reserve(24);
    synth::AddInterfaceClips(clips);
    synth::AddVehicleClips(clips);
    return clips;
}

}  // namespace seabed
