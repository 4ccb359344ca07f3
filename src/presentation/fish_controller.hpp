#pragma once
// An ambient fish that swims from waypoint to waypoint along the track, for ever, starting at a
// waypoint picked by its place among its siblings (the same on every run). Moves a fixed step
// per frame scaled by the time scale, so fish stop in a pause.
#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/types.hpp"

namespace seabed {

class Transform;

class FishController final : public Component {
public:
    static constexpr float kStepPerFrame = 0.5f;

    // The container whose children, in order, are the waypoints; when the scene leaves it
    // empty, the running session manager's fish waypoint container.
    Ref<Transform> waypoints;
    Ref<Transform> currentWaypoint;
    Ref<Transform> m_Transform;
    int counter = 0;

    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("waypoints", waypoints);
        v.field("currentWaypoint", currentWaypoint);
        v.field("counter", counter);
    }

private:
    void Head(int index);
    // The fish swims in its parent's space: the goal is put there once per waypoint (the
    // waypoints and the fish's parents are scenery that stays put), so a frame moves the local
    // position without walking the parents. Worked out again when the goal or the parent
    // changes; a parent scaled unevenly would bend the path, so there the fish swims in world
    // space.
    void HeadInParentSpace(const Transform& self, const Transform& goal);
    const Transform* spaceGoal_ = nullptr;
    const Transform* spaceParent_ = nullptr;
    bool inParentSpace_ = false;
    Vec3 localGoal_{0};
    float localPerWorld_ = 1;
};

}  // namespace seabed
