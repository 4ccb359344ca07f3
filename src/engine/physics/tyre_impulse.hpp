#pragma once
// The impulse one tyre row (along or across the wheel) passes in a step, solved against its
// friction curve. Private to the physics folder; the wheel solver calls it a few times per
// wheel and step, so the common case, a gripping tyre, is a closed form.
#include <algorithm>
#include <cmath>

#include "platform/wheel_types.hpp"

namespace seabed::physics_detail {

// The remaining slip y (in slip-speed terms) past the curve's extremum `peak`, where
// excess(peak) < 0 <= excess(a) for excess(y) = y + kl curve(y / speed) - a.
float SlidingSlip(float a, float kl, const WheelFrictionCurve& curve, float speed, float peak);

// `free` is the row's slip speed without its own impulse, `k` the speed change per unit
// impulse, `limit` the curve's scale (stiffness * load * dt) and `speed` the speed slips are
// measured against. The answer m (opposing `free`) agrees with the curve at the slip that
// remains: m = limit * curve((|free| - k m) / speed). It never reverses the slip.
//
// In slip-speed terms the slip y that remains solves y + k limit curve(y / speed) = |free|.
// Up to the extremum the left side rises monotonically and the curve is a parabola, so a
// gripping tyre is one quadratic, inline here: the solver asks a few times per wheel and step.
inline float TyreImpulse(float free, float k, float limit, const WheelFrictionCurve& curve,
                         float speed) {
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
