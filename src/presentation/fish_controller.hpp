#pragma once
// An ambient fish that swims from waypoint to waypoint along the track, for ever, starting at a
// random one. Moves a fixed step per frame scaled by the time scale, so fish stop in a pause.
#include "platform/component.hpp"
#include "platform/ref.hpp"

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
};

}  // namespace seabed
