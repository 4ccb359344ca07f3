#pragma once
// Rocks its object gently about one local axis around the pose it started with (kelp, weed).
#include "platform/component.hpp"
#include "platform/types.hpp"

namespace seabed {

class Sway final : public Component {
public:
    Vec3 axis{0, 0, 1};      // local axis of the swing
    float amplitude = 6;     // degrees either side
    float frequency = 0.3f;  // swings per second
    float phase = 0;         // seconds, so neighbours do not move in step

    void Awake() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("axis", axis);
        v.field("amplitude", amplitude);
        v.field("frequency", frequency);
        v.field("phase", phase);
    }

private:
    Quat rest_{1, 0, 0, 0};
    Vec3 unitAxis_{0, 0, 1};
};

}  // namespace seabed
