#include "engine/physics/tyre_impulse.hpp"

#include <algorithm>
#include <cmath>

namespace seabed::physics_detail {
namespace {
// A tyre past the extremum bisects its sliding branch: far less common than gripping.
constexpr int kBisectionSteps = 14;
}  // namespace

// In slip-speed terms the slip y that remains solves y + k limit curve(y / speed) = |free|.
// Up to the extremum the left side rises monotonically and the curve is a parabola, so a
// gripping tyre is one quadratic.
float TyreImpulse(float free, float k, float limit, const WheelFrictionCurve& curve, float speed) {
    const float a = std::fabs(free);
    if (!(a > 0.0f) || !(limit > 0.0f)) return 0.0f;
    const float kl = k * limit;
    auto excess = [&](float y) { return y + kl * curve.Evaluate(y / speed) - a; };
    const float peak = std::max(curve.extremumSlip, 0.0f) * speed;
    float y = 0.0f;
    if (peak > 0.0f && (peak >= a || excess(peak) >= 0.0f)) {
        // curve = E t (2 - t) with t = y / peak: (g / peak) y^2 - (1 + 2g) y + a = 0 with
        // g = kl E / peak, whose smaller root is the one in [0, min(a, peak)]. Written as
        // 2a / (b + root) so a weak tyre (g -> 0) keeps its precision.
        const float g = kl * curve.extremumValue / peak;
        const float b = 1.0f + 2.0f * g;
        const float disc = std::max(b * b - 4.0f * (g / peak) * a, 0.0f);
        y = std::min(2.0f * a / (b + std::sqrt(disc)), a);
    } else {
        float lo = std::max(peak, 0.0f);
        float hi = a;
        for (int i = 0; i < kBisectionSteps; ++i) {
            const float mid = 0.5f * (lo + hi);
            if (excess(mid) >= 0.0f) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        y = hi;
    }
    const float m = (a - y) / k;
    return free > 0.0f ? -m : m;
}

}  // namespace seabed::physics_detail
