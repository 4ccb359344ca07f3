#pragma once
// The game ships no recorded sounds: every clip it plays is built here. The names are the ones
// the sound manager, the vehicles and the menus ask for.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace seabed {

using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

// What a recipe's clip will be without building it: how many samples, and whether it loops.
struct ClipShape {
    int samples = 0;
    bool loopable = false;
};

// How to build one clip, under the name the clip will carry. Building is deterministic: the
// same samples on every run. `shape` is the clip `make` builds, so a run nobody hears can play
// a length-only clip of it instead (ClipLibrary::BuildLengthsOnly).
struct ClipRecipe {
    const char* name;
    std::shared_ptr<const AudioClip> (*make)();
    ClipShape shape;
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

// The clip of that name and shape without samples: it plays as long as the built one, silently.
std::shared_ptr<const AudioClip> LengthOnlyClip(const char* name, const ClipShape& shape);

}  // namespace seabed
