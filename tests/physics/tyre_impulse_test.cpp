// The tyre row's impulse against a slow, exact reference: the remaining slip found by a long
// bisection of the same equation, over gripping, sliding and degenerate rows.
#include "engine/physics/tyre_impulse.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace seabed::physics_detail {
namespace {

// m = limit * curve((|free| - k m) / speed), the root nearest to full grip found by 200 halvings.
float Reference(float free, float k, float limit, const WheelFrictionCurve& curve, float speed) {
    const double a = std::fabs(free);
    if (!(a > 0) || !(limit > 0)) return 0.0f;
    auto excess = [&](double y) {
        return y + k * limit * curve.Evaluate(static_cast<float>(y / speed)) - a;
    };
    double lo = 0, hi = a;
    const double peak = curve.extremumSlip * speed;
    if (peak < a) (excess(peak) >= 0 ? hi : lo) = peak;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (excess(mid) >= 0 ? hi : lo) = mid;
    }
    const double m = (a - hi) / k;
    return static_cast<float>(free > 0 ? -m : m);
}

TEST(TyreImpulse, MatchesTheExactRootWhetherGrippingOrSliding) {
    const WheelFrictionCurve forward = WheelFrictionCurve::ForwardDefault();
    const WheelFrictionCurve sideways = WheelFrictionCurve::SidewaysDefault();
    struct Case {
        const char* what;
        float free, k, limit, speed;
        const WheelFrictionCurve& curve;
    };
    // k ~ 1 / mass per wheel, limit = stiffness * load * dt for a 1.2 t car at 50 Hz.
    const Case cases[] = {
        {"rolling straight, a little slip", 0.05f, 0.004f, 60.0f, 20.0f, forward},
        {"cornering hard, still gripping", -1.5f, 0.003f, 60.0f, 15.0f, sideways},
        {"light load, at the extremum", 0.8f, 0.004f, 12.0f, 2.0f, forward},
        {"wheelspin off the line", 6.0f, 0.05f, 60.0f, 0.1f, forward},
        {"sliding sideways at speed", 9.0f, 0.003f, 60.0f, 12.0f, sideways},
        {"at rest, slip floor speed", -0.02f, 0.004f, 60.0f, 0.1f, forward},
        {"past the asymptote", 30.0f, 0.004f, 60.0f, 5.0f, forward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float m = TyreImpulse(c.free, c.k, c.limit, c.curve, c.speed);
        const float expected = Reference(c.free, c.k, c.limit, c.curve, c.speed);
        EXPECT_NEAR(m, expected, 1e-4f * std::fabs(c.free) / c.k + 1e-6f);
        EXPECT_LE(std::fabs(m * c.k), std::fabs(c.free) * (1.0f + 1e-5f)) << "reverses the slip";
        EXPECT_LE(m * c.free, 0.0f) << "opposes the slip";
    }
}

TEST(TyreImpulse, NoSlipOrNoLoadPassesNothing) {
    const WheelFrictionCurve curve = WheelFrictionCurve::ForwardDefault();
    EXPECT_EQ(TyreImpulse(0.0f, 0.004f, 60.0f, curve, 10.0f), 0.0f);
    EXPECT_EQ(TyreImpulse(1.0f, 0.004f, 0.0f, curve, 10.0f), 0.0f);
    EXPECT_EQ(TyreImpulse(NAN, 0.004f, 60.0f, curve, 10.0f), 0.0f);
}

}  // namespace
}  // namespace seabed::physics_detail
