#pragma once
// The root of one circuit's template: its name as players see it, the sea's colour and
// visibility there, and the circuit's own objects the race session uses in place of the
// scene's (coins, the coins run's layout, the fish's swimming points). The circuit in play
// registers itself when created, so the session finds it whichever template was chosen.
#include <string>

#include "platform/component.hpp"
#include "platform/ref.hpp"
#include "platform/transform.hpp"
#include "platform/types.hpp"

namespace seabed {

class CircuitInfo final : public Component {
public:
    std::string circuitName;
    Color fogColor{0.05f, 0.32f, 0.4f, 1};  // also the sea's colour at the horizon
    float fogDensity = 0.012f;              // visibility falls as exp(-density * distance)
    Ref<GameObject> coins;
    Prefab coinsModeLayout;
    Ref<Transform> fishWaypoints;

    // The circuit of the running scene, or null.
    static CircuitInfo* Current() { return current_.Get(); }

    void Awake() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        v.field("circuitName", circuitName);
        v.field("fogColor", fogColor);
        v.field("fogDensity", fogDensity);
        v.field("coins", coins);
        v.field("coinsModeLayout", coinsModeLayout);
        v.field("fishWaypoints", fishWaypoints);
    }

private:
    static inline Ref<CircuitInfo> current_;
};

}  // namespace seabed
