#pragma once
// The recipes behind SynthesizeGameClips, one group per file.
#include "engine/audio/clip_synth.hpp"

namespace seabed::synth {

// Menu, pickup, reward and countdown sounds.
void AddInterfaceClips(ClipList& clips);
// Engine layers, nitro, gears, tyres and surfaces, siren, crash.
void AddVehicleClips(ClipList& clips);

}  // namespace seabed::synth
