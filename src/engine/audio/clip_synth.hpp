#pragma once
// The game ships no recorded sounds: every clip it plays is built here at start-up. The names
// are the ones the sound manager, the vehicles and the menus ask for.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace seabed {

using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

// Builds every built-in clip: "buttonClick", "coinPop", "coinPick", "nitroPick", "explosion",
// "purchase", "levelComplete", "coinsCounting", "bip", "beep", "engineIdle", "engineLow",
// "engineHigh", "nitroLoop", "gearShift", "skid", "surfaceRoad", "surfaceGrass",
// "surfaceSand", "surfaceSnow", "siren", "crash" (the music is played from scores:
// music_themes.hpp). Deterministic: the same samples on every run. The loopable ones are marked
// `loopable`.
ClipList SynthesizeGameClips();

}  // namespace seabed
