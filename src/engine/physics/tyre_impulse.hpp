#pragma once
// The impulse one tyre row (along or across the wheel) passes in a step, solved against its
// friction curve. Private to the physics folder; the wheel solver asks a few times per wheel and
// step, so the common case, a gripping tyre, is a closed form.
#include <algorithm>
#include <cmath>

#include "platform/wheel_types.hpp"

namespace seabed::physics_detail {

// The remaining slip y (in slip-speed terms) past the curve's extremum `peak`, where
// excess(peak) < 0 <= excess(a) for excess(y) = y + kl curve(y / speed) - a.
float SlidingSlip(float a, float kl, const WheelFrictionCurve& curve, float speed, float peak);

// One tyre row as it stands for a step. `k` is the speed change per unit impulse, `limit` the
// curve's scale (stiffness * load * dt) and `speed` the speed slips are measured against; none
// of them changes while the solver iterates, so what depends only on them is worked out here,
// once, and each Impulse pays only for the slip.
//
// Impulse(free), with `free` the row's slip speed without its own impulse, answers m (opposing
// `free`) that agrees with the curve at the slip that remains:
// m = limit * curve((|free| - k m) / speed). It never reverses the slip.
//
// In slip-speed terms the slip y that remains solves y + k limit curve(y / speed) = |free|.
// Up to the extremum the left side rises monotonically and the curve is a parabola, so a
// gripping tyre is one quadratic, inline here.
class TyreRow {
public:
    TyreRow() = default;
    TyreRow(float k, float limit, const WheelFrictionCurve& curve, float speed)
        : curve_(&curve), k_(k), speed_(speed), loaded_(limit > 0.0f) {
        if (!loaded_) return;
        kl_ = k * limit;
        peak_ = std::max(curve.extremumSlip, 0.0f) * speed;
        if (!(peak_ > 0.0f)) return;
        // The slip at which the tyre lets go: past it the excess at the extremum is negative.
        gripEdge_ = peak_ + kl_ * curve.Evaluate(peak_ / speed);
        // curve = E t (2 - t) with t = y / peak: (g / peak) y^2 - (1 + 2g) y + a = 0 with
        // g = kl E / peak, whose smaller root is the one in [0, min(a, peak)].
        const float g = kl_ * curve.extremumValue / peak_;
        b_ = 1.0f + 2.0f * g;
        bSquared_ = b_ * b_;
        fourGOverPeak_ = 4.0f * (g / peak_);
    }

    float Impulse(float free) const {
        const float a = std::fabs(free);
        if (!(a > 0.0f) || !loaded_) return 0.0f;
        float y = 0.0f;
        if (peak_ > 0.0f && (peak_ >= a || gripEdge_ - a >= 0.0f)) {
            // The root written as 2a / (b + root) so a weak tyre (g -> 0) keeps its precision.
            const float disc = std::max(bSquared_ - fourGOverPeak_ * a, 0.0f);
            y = std::min(2.0f * a / (b_ + std::sqrt(disc)), a);
        } else {
            y = SlidingSlip(a, kl_, *curve_, speed_, peak_);
        }
        const float m = (a - y) / k_;
        return free > 0.0f ? -m : m;
    }

private:
    const WheelFrictionCurve* curve_ = nullptr;
    float k_ = 1.0f;
    float speed_ = 1.0f;
    bool loaded_ = false;
    float kl_ = 0.0f;
    float peak_ = 0.0f;
    float gripEdge_ = 0.0f;
    float b_ = 1.0f;
    float bSquared_ = 1.0f;
    float fourGOverPeak_ = 0.0f;
};

// One row asked once: the same answer as a TyreRow made for it.
inline float TyreImpulse(float free, float k, float limit, const WheelFrictionCurve& curve,
                         float speed) {
    return TyreRow(k, limit, curve, speed).Impulse(free);
}

}  // namespace seabed::physics_detail
