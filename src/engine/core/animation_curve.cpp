#include "platform/animation_curve.hpp"

namespace seabed {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        if (time > b.time) continue;
        // Keys out of order or at the same time step straight to the later value.
        const float span = b.time - a.time;
        if (span <= 0) return b.value;
        return a.value + (b.value - a.value) * ((time - a.time) / span);
    }
    return keys.back().value;
}

}  // namespace seabed
