#include "engine/physics/tyre_impulse.hpp"

#include <algorithm>
#include <cmath>

namespace seabed::physics_detail {
namespace {

constexpr int kBisectionSteps = 14;
constexpr int kNewtonSteps = 8;
// Newton stops once a step moves the slip by less than this share of the free slip.
constexpr float kConverged = 1e-6f;

// The remaining slip y past the extremum, where excess(peak) < 0 <= excess(a). Where the curve
// falls no faster than the row's own slip rises, excess rises with y and has one root there:
// on the flat tail it is a closed form, on the falling ease a few Newton steps kept inside the
// bracket. A curve falling steeper than that may cross several times; then the bisection picks
// one, as it always has.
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

}  // namespace

// In slip-speed terms the slip y that remains solves y + k limit curve(y / speed) = |free|.
// Up to the extremum the left side rises monotonically and the curve is a parabola, so a
// gripping tyre is one quadratic.
float TyreImpulse(float free, float k, float limit, const WheelFrictionCurve& curve, float speed) {
    const float a = std::fabs(free);
    if (!(a > 0.0f) || !(limit > 0.0f)) return 0.0f;
    const float kl = k * limit;
    const float peak = std::max(curve.extremumSlip, 0.0f) * speed;
    float y = 0.0f;
    if (peak > 0.0f && (peak >= a || peak + kl * curve.Evaluate(peak / speed) - a >= 0.0f)) {
        // curve = E t (2 - t) with t = y / peak: (g / peak) y^2 - (1 + 2g) y + a = 0 with
        // g = kl E / peak, whose smaller root is the one in [0, min(a, peak)]. Written as
        // 2a / (b + root) so a weak tyre (g -> 0) keeps its precision.
        const float g = kl * curve.extremumValue / peak;
        const float b = 1.0f + 2.0f * g;
        const float disc = std::max(b * b - 4.0f * (g / peak) * a, 0.0f);
        y = std::min(2.0f * a / (b + std::sqrt(disc)), a);
    } else {
        y = SlidingSlip(a, kl, curve, speed, peak);
    }
    const float m = (a - y) / k;
    return free > 0.0f ? -m : m;
}

}  // namespace seabed::physics_detail
