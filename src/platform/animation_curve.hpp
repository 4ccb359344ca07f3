#pragma once
// A value over time as content draws it: keys joined by straight lines, held flat before the
// first key and after the last.
#include <vector>

namespace seabed {

struct CurveKey {
    float time = 0;
    float value = 0;

    template <class V>
    void Reflect(V& v) {
        v.field("time", time);
        v.field("value", value);
    }
};

struct AnimationCurve {
    std::vector<CurveKey> keys;  // sorted by time (content order is trusted, see Evaluate)

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    float LastTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    template <class V>
    void Reflect(V& v) {
        v.field("keys", keys);
    }
};

}  // namespace seabed
