#pragma once
// The game ships no recorded sounds: every clip it plays is built here. The names are the ones
// the sound manager, the vehicles and the menus ask for.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace seabed {

using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

// How to build one clip, under the name the clip will carry. Building is deterministic: the
// same samples on every run.
struct ClipRecipe {
    const char* name;
    std::shared_ptr<const AudioClip> (*make)();
};
using ClipRecipes = std::vector<ClipRecipe>;

// Every built-in clip: "buttonClick", "coinPop", "coinPick", "nitroPick", "explosion",
// "purchase", "levelComplete", "coinsCounting", "bip", "beep", "engineIdle", "engineLow",
// "engineHigh", "nitroLoop", "gearShift", "skid", "surfaceRoad", "surfaceGrass",
// "surfaceSand", "surfaceSnow", "siren", "crash" (the music is played from scores:
// music_themes.hpp). The loopable ones are marked `loopable`.
const ClipRecipes& GameClipRecipes();

// Builds them all at once, in the order above.
ClipList SynthesizeGameClips();

}  // namespace seabed
