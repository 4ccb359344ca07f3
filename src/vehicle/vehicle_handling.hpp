#pragma once
// How the own vehicle model feels to drive: the steering ramp, the lock that narrows with speed,
// the tyre curves and the wheelspin test. Kept apart from VehicleControl so the figures a
// designer tunes sit in one place and can be checked without a physics world.
//
// The aim is an arcade car a newcomer can hold on the road: full lock at any speed asks the
// tyres for about as much sideways grip as they have, so a held corner turns the car without
// scrubbing its speed away, and the wheels only spin briefly off the line.
#include <algorithm>
#include <cmath>

#include "platform/physics.hpp"

namespace seabed::handling {

// Steering travel per second of the front wheels' input, away from and back to the centre. A
// tap moves the wheels a little; a held key reaches full lock in about a third of a second.
inline constexpr float kSteerOutRate = 3.5f;
inline constexpr float kSteerReturnRate = 6.0f;

// Lateral acceleration (m/s^2) a full-lock corner aims at, and the tyres' slip angle (degrees)
// added on top of the geometric angle for it. Above walking pace the lock narrows so the front
// tyres stay just short of sliding.
inline constexpr float kLockCornerAccel = 13.0f;
inline constexpr float kLockSlipDegrees = 10.0f;

// Tyre curves, as multiples of the wheel's load before the grip stiffness: peak grip at a
// modest slip and a gentler slide beyond it, so a sliding tyre slows the car less than a
// gripping one turns it.
inline constexpr WheelFrictionCurve kForwardTyre{0.15f, 1.0f, 0.8f, 0.8f, 1.0f};
inline constexpr WheelFrictionCurve kSidewaysTyre{0.2f, 1.0f, 0.8f, 0.8f, 1.0f};

// The rear tyres hold a little more sideways than the front ones, so at the limit the nose runs
// wide (which easing off cures) rather than the tail stepping out into a spin.
inline constexpr float kRearSideGrip = 1.3f;

// Driven wheels turning this much faster than the ground are spinning, not driving.
inline constexpr float kWheelspinSlip = 0.3f;

// With tyres that grip the wheels no longer race at the start, so in first gear and reverse the
// engine holds this much under throttle: three quarters of the way from idle to the up-shift.
inline float LaunchRpm(float idleRpm, float shiftUpRpm, float accel) {
    return idleRpm + std::fabs(accel) * 0.75f * std::max(0.0f, shiftUpRpm - idleRpm);
}

// Moves the steering the wheels follow towards the driver's request.
inline float RampSteer(float current, float target, float dt) {
    const bool outwards = std::fabs(target) > std::fabs(current) && target * current >= 0.0f;
    const float rate = outwards ? kSteerOutRate : kSteerReturnRate;
    const float step = rate * dt;
    if (std::fabs(target - current) <= step) return target;
    return current + (target > current ? step : -step);
}

// Full-lock wheel angle (degrees) at `speed` metres per second for a car with `wheelbase`.
inline float SteerLock(float maxSteer, float speed, float wheelbase) {
    const float v2 = std::max(speed * speed, 1e-3f);
    const float geometric = std::atan(wheelbase * kLockCornerAccel / v2) * 57.2957795f;
    return std::min(maxSteer, geometric + kLockSlipDegrees);
}

}  // namespace seabed::handling
