#pragma once
// Plain value types of the physics world: handles, body and shape descriptions, ray cast
// results and the trigger/contact events a step produces. Nothing here knows about the scene's
// object model; the engine bridges these to rigid body and collider components.
//
// Conventions: metres, kilograms, seconds; Y is up; a body's local forward is +Z and its right
// is +X (the same numbers a left-handed editor shows, so content carries over unchanged).
#include <array>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace seabed {

inline constexpr std::uint32_t kInvalidPhysicsIndex = 0xFFFFFFFFu;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// Handle of a body. A removed body's id never matches a body added later.
struct BodyId {
    std::uint32_t index = kInvalidPhysicsIndex;
    std::uint32_t generation = 0;
    bool IsValid() const { return index != kInvalidPhysicsIndex; }
    friend bool operator==(BodyId, BodyId) = default;
};

// Handle of a wheel collider; same rules as BodyId.
struct WheelId {
    std::uint32_t index = kInvalidPhysicsIndex;
    std::uint32_t generation = 0;
    bool IsValid() const { return index != kInvalidPhysicsIndex; }
    friend bool operator==(WheelId, WheelId) = default;
};

enum class ShapeType : std::uint8_t { Box, Sphere, Capsule, TriangleMesh };

// One collider of a body, placed in the body's local frame.
struct ShapeDesc {
    ShapeType type = ShapeType::Box;
    glm::vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;          // Sphere, Capsule
    float height = 2.0f;          // Capsule: full height along local Y, caps included
    // TriangleMesh, static bodies only: three indices per triangle.
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // A trigger reports entries and never pushes anything.
    bool isTrigger = false;
    int layer = 0;    // 0..31, matched against ray cast layer masks
    std::string tag;  // surface or object tag, e.g. "Road", "CheckPoint"

    static ShapeDesc Box(glm::vec3 halfExtents);
    static ShapeDesc Sphere(float radius);
    static ShapeDesc Capsule(float radius, float height);
    static ShapeDesc Mesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
};

struct BodyDesc {
    float mass = 0.0f;       // 0: static (never moves unless teleported)
    bool kinematic = false;  // moved by MoveKinematic, pushes dynamic bodies, ignores forces
    std::vector<ShapeDesc> shapes;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Velocity damping per second, as game rigid bodies have it: v *= 1 / (1 + drag * dt).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    glm::vec3 centerOfMass{0.0f};  // body-local
    void* user = nullptr;
};

// How AddForce & co. interpret their vector: a force over the step (Force), the same scaled by
// the mass (Acceleration), an instant momentum change (Impulse) or velocity change
// (VelocityChange).
enum class ForceMode : std::uint8_t { Force, Acceleration, Impulse, VelocityChange };

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    BodyId body;
    int shape = -1;        // index into the body's BodyDesc::shapes
    std::string_view tag;  // valid for the world's lifetime
};

// A solid shape of `other` started to overlap a trigger shape. Reported once per entry.
struct TriggerEvent {
    BodyId trigger;
    int triggerShape = -1;
    std::string_view triggerTag;
    BodyId other;
    int otherShape = -1;
    std::string_view otherTag;
};

enum class ContactPhase : std::uint8_t { Begin, Stay };

struct ContactPoint {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // on B, pointing towards A
    float separation = 0.0f;             // negative while penetrating
};

// Two bodies touching during a step; Begin on the first step of a touch, Stay after.
struct ContactEvent {
    static constexpr int kMaxPoints = 8;
    ContactPhase phase = ContactPhase::Begin;
    BodyId bodyA;
    BodyId bodyB;
    int shapeA = -1;
    int shapeB = -1;
    std::array<ContactPoint, kMaxPoints> points{};
    int pointCount = 0;
    // Velocity of A relative to B at the first point, taken before the step resolved the impact.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace seabed
