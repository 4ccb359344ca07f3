#pragma once
// One row of the achievements list, configured in the scene; its place in the list is the
// achievement's number.
#include "platform/game_object.hpp"
#include "platform/ref.hpp"

namespace seabed {

struct Achievements {
    Ref<GameObject> claimButton;   // shown only while claimable
    Ref<GameObject> claimedImage;  // shown once claimed
    Ref<GameObject> tick;          // shown once claimed
    int reward = 0;                // coins paid on claiming

    template <class V>
    void Reflect(V& v) {
        v.field("claimButton", claimButton);
        v.field("claimedImage", claimedImage);
        v.field("tick", tick);
        v.field("reward", reward);
    }
};

}  // namespace seabed
