#pragma once
// Turns the contact manifolds left by a step into the game's events: trigger entries (once per
// entry, again after leaving) and body contacts (Begin on the first touching step, Stay after).
// Keeps its buffers between steps so a steady scene allocates nothing. Private to the physics
// folder.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/body_store.hpp"
#include "platform/physics_types.hpp"

namespace seabed::physics_detail {

class EventCollector {
public:
    EventCollector();
    void Collect(btDispatcher& dispatcher, const BodyStore& store);
    const std::vector<TriggerEvent>& TriggerEnters() const { return triggers_; }
    const std::vector<ContactEvent>& Contacts() const { return contacts_; }

private:
    struct TriggerKey {
        std::uint64_t trigger = 0;
        int shape = -1;
        std::uint64_t other = 0;
        int otherShape = -1;  // first seen; not part of the identity
        bool SameAs(const TriggerKey& k) const {
            return trigger == k.trigger && shape == k.shape && other == k.other;
        }
        bool operator<(const TriggerKey& k) const {
            if (trigger != k.trigger) return trigger < k.trigger;
            if (shape != k.shape) return shape < k.shape;
            return other < k.other;
        }
    };
    struct PairRef {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        int manifold = 0;
        bool swapped = false;  // manifold body 0 is our B
    };
    struct Pair {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        bool operator<(const Pair& p) const { return a != p.a ? a < p.a : b < p.b; }
        bool operator==(const Pair& p) const = default;
    };

    void CollectTriggers(const BodyStore& store);
    void BuildContacts(btDispatcher& dispatcher, const BodyStore& store);

    std::vector<TriggerEvent> triggers_;
    std::vector<ContactEvent> contacts_;
    std::vector<TriggerKey> currentTriggers_;
    std::vector<TriggerKey> previousTriggers_;
    std::vector<PairRef> refs_;
    std::vector<Pair> currentPairs_;
    std::vector<Pair> previousPairs_;
};

}  // namespace seabed::physics_detail
