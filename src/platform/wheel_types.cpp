/*
 * Evaluates tyre grip curves and repairs out-of-range wheel settings. SanitizedWheelDesc works on
 * a copy, passing its scalars through ClampField and both curves through SanitizedCurve. Evaluate
 * and Slope don't sanitize; they guard only against a tiny extremumSlip, and must keep the same
 * segment boundaries because one is the derivative of the other.
 */
#include "platform/wheel_types.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log.hpp"

namespace seabed {
namespace {

constexpr float kMinSlip = 1e-4f;

// Finite values go to the nearer bound, but NaN and both infinities go to lo: a radius of 250
// becomes 100, an infinite one 0.01.
void ClampField(float& value, float lo, float hi, std::string_view owner, const char* field) {
    if (std::isfinite(value) && value >= lo && value <= hi) return;
    const float fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
    log::Error("{}: {} {} is out of range, using {}", owner, field, value, fixed);
    value = fixed;
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    if (!(s > 0.0f)) return 0.0f;  // also NaN
    const float exSlip = std::max(extremumSlip, kMinSlip);
    if (s <= exSlip) {
        // Steep start, level at the extremum: small slips already grip.
        const float t = s / exSlip;
        // Parabola peaking at t = 1. With the forward defaults, slip 0.2 gives t = 0.5 and 0.75 of
        // the load.
        return extremumValue * t * (2.0f - t);
    }
    // Also catches an asymptoteSlip at or below exSlip, which sanitizing permits, so the division
    // below has a positive span.
    if (s >= asymptoteSlip) return asymptoteValue;
    const float t = (s - exSlip) / (asymptoteSlip - exSlip);
    const float ease = t * t * (3.0f - 2.0f * t);
    return extremumValue + (asymptoteValue - extremumValue) * ease;
}

float WheelFrictionCurve::Slope(float slip) const {
    const float s = std::fabs(slip);
    if (!(s > 0.0f)) return 0.0f;
    const float exSlip = std::max(extremumSlip, kMinSlip);
    // Derivative of the parabola, including the 1 / exSlip from t: 2.5 at slip 0.2 with the
    // forward defaults, 0 at the extremum.
    if (s <= exSlip) return extremumValue * 2.0f * (1.0f - s / exSlip) / exSlip;
    if (s >= asymptoteSlip) return 0.0f;
    const float span = asymptoteSlip - exSlip;
    const float t = (s - exSlip) / span;
    return (asymptoteValue - extremumValue) * 6.0f * t * (1.0f - t) / span;
}

WheelFrictionCurve SanitizedCurve(const WheelFrictionCurve& curve, std::string_view owner) {
    constexpr float kBig = 1e9f;
    // The usual case, checked in one go: a car hands its curves over every step.
    const auto within = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    // NaN fails both comparisons, so it reaches the clamping path too.
    if (within(curve.extremumSlip, kMinSlip, kBig) && within(curve.extremumValue, 0.0f, kBig) &&
        within(curve.asymptoteSlip, 0.0f, kBig) && within(curve.asymptoteValue, 0.0f, kBig) &&
        within(curve.stiffness, 0.0f, kBig))
        return curve;
    WheelFrictionCurve c = curve;
    // The lower bound is above zero because the curve divides by this slip.
    ClampField(c.extremumSlip, kMinSlip, kBig, owner, "extremumSlip");
    ClampField(c.extremumValue, 0.0f, kBig, owner, "extremumValue");
    ClampField(c.asymptoteSlip, 0.0f, kBig, owner, "asymptoteSlip");
    ClampField(c.asymptoteValue, 0.0f, kBig, owner, "asymptoteValue");
    ClampField(c.stiffness, 0.0f, kBig, owner, "stiffness");
    return c;
}

WheelDesc SanitizedWheelDesc(const WheelDesc& desc) {
    constexpr std::string_view kOwner = "wheel collider";
    constexpr float kBig = 1e9f;
    WheelDesc d = desc;
    // One bad component resets all three.
    if (!std::isfinite(d.attachPoint.x) || !std::isfinite(d.attachPoint.y) ||
        !std::isfinite(d.attachPoint.z)) {
        log::Error("wheel collider: attach point is not finite, using the body origin");
        d.attachPoint = glm::vec3(0.0f);
    }
    ClampField(d.radius, 0.01f, 100.0f, kOwner, "radius");
    ClampField(d.mass, 0.01f, kBig, kOwner, "mass");
    ClampField(d.suspensionDistance, 0.0f, 100.0f, kOwner, "suspensionDistance");
    ClampField(d.spring, 0.0f, kBig, kOwner, "spring");
    ClampField(d.damper, 0.0f, kBig, kOwner, "damper");
    ClampField(d.targetPosition, 0.0f, 1.0f, kOwner, "targetPosition");
    d.forwardFriction = SanitizedCurve(d.forwardFriction, "wheel collider forward friction");
    d.sidewaysFriction = SanitizedCurve(d.sidewaysFriction, "wheel collider sideways friction");
    return d;
}

}  // namespace seabed
