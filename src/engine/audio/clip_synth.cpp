#include "engine/audio/clip_synth.hpp"

#include "engine/audio/clip_recipes.hpp"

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

ClipList SynthesizeGameClips() {
    ClipList clips;
    for (const ClipRecipe& recipe : GameClipRecipes()) clips.push_back(recipe.make());
    return clips;
}

}  // namespace seabed
