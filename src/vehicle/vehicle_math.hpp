#pragma once
// The small interpolation helpers the vehicle code is written in (clamped like content tools
// expect: a lerp factor outside 0..1 is held at its end).
#include <algorithm>
#include <cmath>

namespace seabed::vmath {

inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

inline float Repeat(float value, float length) {
    // A value at most a length either side, as a wheel's turn each step is, needs no library
    // call, bit for bit what fmod gives: the difference of two floats within a factor of two of
    // each other is exact.
    if (value >= 0 && value < length) return value;
    if (value >= length && value < 2 * length) return value - length;
    if (value < 0 && value > -length) return value + length;
    float r = std::fmod(value, length);
    if (r < 0) r += length;
    return r;
}

// Angle a moved towards b along the shorter way round, degrees.
inline float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// Critically damped follow of an angle (degrees) with its own velocity state.
inline float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float dt) {
    target = current + DeltaAngle(current, target);
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    return target + (change + temp) * exp;
}

}  // namespace seabed::vmath
