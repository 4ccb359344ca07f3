#pragma once
// The one place where a finished rewarded video pays out, whichever network or screen showed
// it: the shop of the loaded scene (the coin store) pays its pending pack, and without one
// nothing is paid. Its object survives scene loads from its first activation on.
#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace seabed {

class World;

// A screen that sells coin packs for rewarded videos; the payout entry finds it in the loaded
// scene and lets it pay the pack the player chose.
class RewardedVideoShop : public Component {
public:
    virtual void RewardUser() = 0;
};

class Data_Vesk final : public Component {
public:
    static inline Ref<Data_Vesk> instance;  // the first one activated
    // The running mission's result panel pays through the same entry; the session sets this
    // while its scene runs.
    using ScenePayout = void (*)(World&);
    static inline ScenePayout scenePayout = nullptr;

    // The payout entry. The form without a world reaches it through `instance`.
    static void RewardedAdWatched(World& world);
    static void RewardedAdWatched();

    void Start() override;
    // The same payout, as an operation controls and the harness can call.
    void PayOut();

    template <class V>
    void Reflect(V& v) {
        v.op("RewardedAdWatched", &Data_Vesk::PayOut);
    }
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("instance", instance);
    }
};

}  // namespace seabed
