#pragma once
// Wheel collider data: the description a vehicle sets up once, the friction curves it may change
// every step, and the ground-hit record it reads back. The simulation itself lives inside the
// physics world (see PhysicsWorld::AddWheel); these types carry no physics-library headers.
//
// A wheel hangs from an attach point on a dynamic body. Each step it casts a ray straight down
// the body's -Y from the attach point over suspensionDistance + radius. The suspension holds the
// body's weight at targetPosition along its travel (0 fully extended, 1 fully compressed) and
// adds spring and damper forces about it; the tyre forces follow the friction curves scaled by
// the suspension load.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "platform/physics_types.hpp"

namespace seabed {

// Grip as a function of slip, in the usual two-segment form: from (0, 0) rising to
// (extremumSlip, extremumValue) with zero slope there, then easing to
// (asymptoteSlip, asymptoteValue), flat beyond. Values are multiples of the wheel's load;
// `stiffness` scales the whole curve when the wheel uses it.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Curve value at |slip| (stiffness not applied).
    float Evaluate(float slip) const;
    // Its rate of change with |slip| there.
    float Slope(float slip) const;

    static WheelFrictionCurve ForwardDefault() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static WheelFrictionCurve SidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

    bool operator==(const WheelFrictionCurve&) const = default;
};

struct WheelDesc {
    glm::vec3 attachPoint{0.0f};  // body-local, relative to the body origin
    float radius = 0.5f;
    float mass = 20.0f;               // spin inertia is that of a disc: mass * radius^2 / 2
    float suspensionDistance = 0.3f;  // travel below the attach point
    float spring = 35000.0f;          // N/m
    float damper = 4500.0f;           // N/(m/s)
    float targetPosition = 0.5f;      // rest point along the travel, 0 extended .. 1 compressed
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::ForwardDefault();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::SidewaysDefault();
    std::uint32_t layerMask = kAllLayers;  // what the suspension ray can stand on
};

// What a grounded wheel touches, as of the last step.
struct WheelHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};   // rolling direction on the ground plane
    glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f};  // to the wheel's right on the ground plane
    float force = 0.0f;                       // suspension force, N
    // (wheel surface speed - ground speed) / ground speed: positive under wheelspin, negative
    // while braking or locked.
    float forwardSlip = 0.0f;
    // Sideways sliding speed / rolling speed: positive when sliding to the right.
    float sidewaysSlip = 0.0f;
    BodyId collider;
    int shape = -1;
    std::string_view tag;  // tag of the ground shape; valid for the world's lifetime
};

// Clamps bad values to safe ones, logging each with `owner` in the line. Returns the result.
WheelFrictionCurve SanitizedCurve(const WheelFrictionCurve& curve, std::string_view owner);
WheelDesc SanitizedWheelDesc(const WheelDesc& desc);

}  // namespace seabed
