/*
 * Joins the recipe groups into one table, filled on the first call and shared by reference
 * afterwards; building every clip walks that table in order.
 */
#include "engine/audio/clip_synth.hpp"

#include "engine/audio/clip_recipes.hpp"
#include "engine/audio/synth_kit.hpp"

namespace seabed {

const ClipRecipes& GameClipRecipes() {
    static const ClipRecipes recipes = [] {
        ClipRecipes all;
        synth::AddInterfaceClips(all);
        synth::AddVehicleClips(all);
        return all;
    }();
    return recipes;
}

std::shared_ptr<const AudioClip> LengthOnlyClip(const char* name, const ClipShape& shape) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = synth::kRate;
    // Only the count is kept: the sample vector stays empty, which is how the mixer knows to
    // advance without mixing.
    clip->lengthOnlySamples = shape.samples;
    clip->loopable = shape.loopable;
    return clip;
}

ClipList SynthesizeGameClips() {
    ClipList clips;
    for (const ClipRecipe& recipe : GameClipRecipes()) clips.push_back(recipe.make());
    return clips;
}

}  // namespace seabed
