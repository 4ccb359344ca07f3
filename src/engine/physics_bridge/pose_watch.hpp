#pragma once
// PoseWatch: whether a transform's world pose can have changed since it was last taken, told by
// comparing the local values of it and of each parent with the ones they had then. That costs a
// few comparisons a level instead of the rotations of working the pose out again, which counts
// for the many static colliders that never move but must be checked every step.
#include <cstring>
#include <vector>

#include "platform/transform.hpp"

namespace seabed {

class PoseWatch {
public:
    // True when the transform, a parent's local values or the chain of parents itself differ
    // from what Take saw (and before any Take).
    bool Changed(const Transform& t) const {
        const Transform* at = &t;
        for (const Link& link : links_) {
            // Parents are compared before they are read: a link past a changed parent may
            // name a transform that is gone.
            if (at != link.transform) return true;
            if (!Same(at->localPosition, link.position) ||
                !Same(at->localRotation, link.rotation) || !Same(at->localScale, link.scale))
                return true;
            at = at->parent();
        }
        return links_.empty() || at != nullptr;
    }

    // Keeps the local values of the transform and its parents (the list keeps its capacity).
    void Take(const Transform& t) {
        links_.clear();
        for (const Transform* at = &t; at; at = at->parent())
            links_.push_back({at, at->localPosition, at->localRotation, at->localScale});
    }

private:
    // The same bits: a few wide compares instead of one per float. Stricter than == only for
    // zeros of either sign (which then count as a change and cost a look at the pose) and
    // lets a NaN that stays a NaN count as unchanged, which the pose check after it would
    // also find.
    template <class T>
    static bool Same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> links_;
};

}  // namespace seabed
