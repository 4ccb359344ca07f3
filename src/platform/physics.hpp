#pragma once
// Physics as the game sees it: rigid bodies, colliders (box, sphere, capsule, static mesh),
// wheel colliders, the contact record handed to OnCollisionEnter/Stay, and ray casts.
//
// Bodies follow their objects: colliders on children of a Rigidbody form one compound body with
// it; a collider with no Rigidbody above it is static. Deactivating an object takes its body out
// of the world until it is activated again. Moving a kinematic or static object's transform moves
// its body; after every fixed step the dynamic bodies write their poses back to their transforms.
// Trigger entries and contacts reach both objects' components after the step.
//
// Without a physics service in the world (bare test worlds) every call is a harmless no-op.
#include <array>
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

#include "platform/component.hpp"
#include "platform/mesh.hpp"
#include "platform/physics_types.hpp"
#include "platform/types.hpp"
#include "platform/wheel_types.hpp"

namespace seabed {

class PhysicsService;
class Rigidbody;

class Rigidbody final : public Component {
public:
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    Vec3 centerOfMass{0};  // body-local
    bool isKinematic = false;
    bool useGravity = true;

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // rad/s, world axes
    void SetAngularVelocity(const Vec3& w);
    void SetKinematic(bool kinematic) { isKinematic = kinematic; }
    void SetCenterOfMass(const Vec3& c) { centerOfMass = c; }
    Vec3 worldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    Vec3 GetPointVelocity(const Vec3& worldPoint) const;
    // Kinematic bodies glide there during the next step; others are placed at once.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    float speed() const;  // |velocity|, for the harness

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        v.field("mass", mass);
        v.field("drag", drag);
        v.field("angularDrag", angularDrag);
        v.field("centerOfMass", centerOfMass);
        v.field("isKinematic", isKinematic);
        v.field("useGravity", useGravity);
        v.prop("speed", &Rigidbody::speed);
    }

    // Engine side: the world body, built on demand.
    BodyId body() const;

private:
    friend class PhysicsService;
    PhysicsService* Service() const;
    BodyId body_;
    bool dirty_ = true;
    // What the physics world last got, so only changes are pushed.
    float pushedMass_ = -1, pushedDrag_ = -1, pushedAngularDrag_ = -1;
    Vec3 pushedCenter_{0};
    bool pushedKinematic_ = false;
    Vec3 lastPosition_{0};
    Quat lastRotation_{1, 0, 0, 0};
    bool hasMove_ = false;
    Vec3 movePosition_{0};
    Quat moveRotation_{1, 0, 0, 0};
};

// Base of every collider. Its tag and layer are those of its object.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{0};  // object-local

    // The Rigidbody this collider is part of (on its object or above it), or null.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Engine side: the shape in the object's world frame with its scale applied; false when
    // the collider has nothing to contribute (an empty mesh).
    virtual bool BuildShape(ShapeDesc& out) const = 0;

    // The fields a shape is built from. The physics notices when they differ from those of the
    // shape it built and builds it again before the next step, so a collider can be sized
    // after it was added.
    struct ShapeFields {
        Vec3 center{0};
        glm::vec4 extent{0};  // what the type measures its shape by
        bool isTrigger = false;
        bool operator==(const ShapeFields&) const = default;
    };
    virtual ShapeFields Fields() const { return {center, glm::vec4(0), isTrigger}; }

protected:
    void MarkChanged();

private:
    friend class PhysicsService;
    BodyId ownBody_;  // static colliders only
    ShapeFields built_;
    bool dirty_ = true;
    Vec3 lastPosition_{0};
    Quat lastRotation_{1, 0, 0, 0};
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1};
    bool BuildShape(ShapeDesc& out) const override;
    ShapeFields Fields() const override { return {center, glm::vec4(size, 0), isTrigger}; }
    template <class V>
    void Reflect(V& v) {
        v.field("isTrigger", isTrigger);
        v.field("center", center);
        v.field("size", size);
    }
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    bool BuildShape(ShapeDesc& out) const override;
    ShapeFields Fields() const override { return {center, glm::vec4(radius, 0, 0, 0), isTrigger}; }
    template <class V>
    void Reflect(V& v) {
        v.field("isTrigger", isTrigger);
        v.field("center", center);
        v.field("radius", radius);
    }
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;  // 0 = X, 1 = Y, 2 = Z axis
    bool BuildShape(ShapeDesc& out) const override;
    ShapeFields Fields() const override {
        return {center, glm::vec4(radius, height, static_cast<float>(direction), 0), isTrigger};
    }
    template <class V>
    void Reflect(V& v) {
        v.field("isTrigger", isTrigger);
        v.field("center", center);
        v.field("radius", radius);
        v.field("height", height);
        v.field("direction", direction);
    }
};

// A static triangle mesh. The mesh comes from SetMesh or, when none was given, from the
// MeshRenderer on the same object (filled by a generator component such as a track builder).
// A mesh edited in place is not noticed: hand it over again with SetMesh.
class MeshCollider final : public Collider {
public:
    void SetMesh(std::shared_ptr<Mesh> mesh);
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    bool BuildShape(ShapeDesc& out) const override;
    template <class V>
    void Reflect(V& v) {
        v.field("isTrigger", isTrigger);
    }

private:
    std::shared_ptr<Mesh> mesh_;
};

struct JointSpring {
    float spring = 35000;  // N/m
    float damper = 4500;   // N/(m/s)
    float targetPosition = 0.5f;
    template <class V>
    void Reflect(V& v) {
        v.field("spring", spring);
        v.field("damper", damper);
        v.field("targetPosition", targetPosition);
    }
};

// A wheel hanging from the Rigidbody above it, at this object's position. The inputs are read
// by the physics world at every step; the outputs describe the last step.
class WheelCollider final : public Component {
public:
    float radius = 0.5f;
    float mass = 20;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::ForwardDefault();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::SidewaysDefault();
    float motorTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;  // degrees, positive right
    // The layers the suspension ray stands on (bit n for layer n), read when the wheel is built.
    std::uint32_t groundLayers = kAllLayers;

    float rpm() const;
    bool isGrounded() const;
    bool GetGroundHit(WheelHit& hit) const;
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class V>
    void Reflect(V& v) {
        v.field("radius", radius);
        v.field("mass", mass);
        v.field("suspensionDistance", suspensionDistance);
        v.field("suspensionSpring", suspensionSpring);
        v.field("motorTorque", motorTorque);
        v.field("brakeTorque", brakeTorque);
        v.field("steerAngle", steerAngle);
        v.field("groundLayers", groundLayers);
        v.prop("rpm", &WheelCollider::rpm);
        v.prop("isGrounded", &WheelCollider::isGrounded);
    }

    WheelId wheel() const { return wheel_; }

private:
    friend class PhysicsService;
    PhysicsService* Service() const;
    WheelId wheel_;
    Rigidbody* owner_ = nullptr;  // valid while wheel_ is
    WheelDesc pushed_;
};

// What a contact handler gets: the other side of the touch.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other's, or null for static ground
    Vec3 relativeVelocity{0};        // of this body relative to the other
    std::array<ContactPoint, ContactEvent::kMaxPoints> contacts{};  // normals point at this side
    int contactCount = 0;
};

struct Physics {
    struct RaycastHit {
        Vec3 point{0};
        Vec3 normal{0, 1, 0};
        float distance = 0;
        Collider* collider = nullptr;
        Rigidbody* rigidbody = nullptr;
        std::string_view tag;
    };
    static bool Raycast(World& world, const Vec3& origin, const Vec3& direction, float maxDistance,
                        std::uint32_t layerMask, RaycastHit& hit);
    static Vec3 Gravity(World& world);
};

void RegisterPhysicsTypes();

}  // namespace seabed
