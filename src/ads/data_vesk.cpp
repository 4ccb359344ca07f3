/*
 * Pays out a finished rewarded video in two steps: the running scene's scenePayout hook first, if
 * one is set, then the pending pack of the shop found in the scene, if any.
 */
#include "ads/data_vesk.hpp"

#include "platform/log.hpp"
#include "platform/world.hpp"

namespace seabed {

void Data_Vesk::Start() {
    if (!instance) instance = this;
    world().DontDestroyOnLoad(&gameObject());
}

void Data_Vesk::RewardedAdWatched(World& world) {
    if (scenePayout) scenePayout(world);
    RewardedVideoShop* shop = world.FindObjectOfType<RewardedVideoShop>();
    if (!shop) return;
    shop->RewardUser();
    log::Debug("Reward Received");
}

void Data_Vesk::RewardedAdWatched() {
    if (Data_Vesk* d = instance.Get()) RewardedAdWatched(d->world());
}

void Data_Vesk::PayOut() { RewardedAdWatched(world()); }

}  // namespace seabed
