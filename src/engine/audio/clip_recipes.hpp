#pragma once
// The recipes behind GameClipRecipes, one group per file.
#include "engine/audio/clip_synth.hpp"

namespace seabed::synth {

// Menu, pickup, reward and countdown sounds.
void AddInterfaceClips(ClipRecipes& recipes);
// Engine layers, nitro, gears, tyres and surfaces, siren, crash.
void AddVehicleClips(ClipRecipes& recipes);

}  // namespace seabed::synth
