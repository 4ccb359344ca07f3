#include "engine/physics/tyre_impulse.hpp"

#include <algorithm>
#include <cmath>

namespace seabed::physics_detail {
namespace {

constexpr int kBisectionSteps = 14;
constexpr int kNewtonSteps = 8;
// Newton stops once a step moves the slip by less than this share of the free slip.
constexpr float kConverged = 1e-6f;

}  // namespace

// Where the curve falls no faster than the row's own slip rises, excess rises with y and has
// one root past the extremum: on the flat tail it is a closed form, on the falling ease a few
// Newton steps kept inside the bracket. A curve falling steeper than that may cross several
// times; then the bisection picks one, as it always has.
float SlidingSlip(float a, float kl, const WheelFrictionCurve& curve, float speed, float peak) {
    auto excess = [&](float y) { return y + kl * curve.Evaluate(y / speed) - a; };
    const float tail = curve.asymptoteSlip * speed;
    const float span = tail - peak;
    const float fall = curve.extremumValue - curve.asymptoteValue;
    // The smoothstep ease falls at most 1.5 times its average rate.
    const bool oneRoot = span <= 0.0f || fall <= 0.0f || 1.5f * kl * fall <= span;
    if (oneRoot) {
        if (span <= 0.0f || (tail < a && excess(tail) <= 0.0f)) {
            return std::clamp(a - kl * curve.asymptoteValue, std::max(peak, 0.0f), a);
        }
        float lo = peak;
        float hi = std::min(a, tail);
        const float flo = excess(lo);
        const float fhi = excess(hi);
        float y = fhi > flo ? lo - flo * (hi - lo) / (fhi - flo) : 0.5f * (lo + hi);
        for (int i = 0; i < kNewtonSteps; ++i) {
            const float f = excess(y);
            (f >= 0.0f ? hi : lo) = y;
            const float rate = 1.0f + kl * curve.Slope(y / speed) / speed;
            float next = rate > 0.0f ? y - f / rate : 0.5f * (lo + hi);
            if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
            const bool done = std::fabs(next - y) <= kConverged * a;
            y = next;
            if (done) break;
        }
        return y;
    }
    float lo = std::max(peak, 0.0f);
    float hi = a;
    for (int i = 0; i < kBisectionSteps; ++i) {
        const float mid = 0.5f * (lo + hi);
        (excess(mid) >= 0.0f ? hi : lo) = mid;
    }
    return hi;
}

}  // namespace seabed::physics_detail
