#pragma once
// The physics world under the rigid body, collider and wheel collider components: bodies made of
// box, sphere, capsule and static triangle-mesh shapes, triggers, ray casts, contact events and
// wheel colliders, all addressed by id. The engine calls Step once per fixed step (0.02 s) and
// dispatches the events the step collected afterwards.
//
// Bad ids and bad values never crash: they log an error line and the call does nothing (or
// returns a neutral value).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics_types.hpp"
#include "platform/wheel_types.hpp"

namespace seabed {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(glm::vec3 gravity);
    glm::vec3 Gravity() const;

    // --- Bodies -----------------------------------------------------------------------------
    BodyId AddBody(const BodyDesc& desc);
    // Also removes the body's wheels. Safe to call with an id already removed.
    void RemoveBody(BodyId id);
    bool IsValid(BodyId id) const;
    // A disabled body (and its wheels) leaves the world and keeps its state until enabled again.
    void SetEnabled(BodyId id, bool enabled);
    bool IsEnabled(BodyId id) const;
    void* GetUser(BodyId id) const;
    void SetUser(BodyId id, void* user);

    glm::vec3 GetPosition(BodyId id) const;
    glm::quat GetRotation(BodyId id) const;
    // Teleport: no velocity is derived from the jump.
    void SetPose(BodyId id, glm::vec3 position, glm::quat rotation);

    glm::vec3 GetLinearVelocity(BodyId id) const;
    void SetLinearVelocity(BodyId id, glm::vec3 velocity);
    glm::vec3 GetAngularVelocity(BodyId id) const;  // rad/s, world axes
    void SetAngularVelocity(BodyId id, glm::vec3 velocity);
    // Velocity of the body's material at a world point.
    glm::vec3 GetPointVelocity(BodyId id, glm::vec3 worldPoint) const;

    void AddForce(BodyId id, glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 worldPoint,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId id, glm::vec3 torque, ForceMode mode = ForceMode::Force);

    float GetMass(BodyId id) const;
    void SetMass(BodyId id, float mass);
    glm::vec3 GetCenterOfMass(BodyId id) const;  // body-local
    glm::vec3 GetWorldCenterOfMass(BodyId id) const;
    // Keeps the body's pose; cheap when the value does not change.
    void SetCenterOfMass(BodyId id, glm::vec3 localCenter);
    float GetDrag(BodyId id) const;
    void SetDrag(BodyId id, float drag);
    float GetAngularDrag(BodyId id) const;
    void SetAngularDrag(BodyId id, float drag);

    bool IsKinematic(BodyId id) const;
    void SetKinematic(BodyId id, bool kinematic);
    // Kinematic bodies: reach this pose by the end of the next step, moving (and pushing) on
    // the way.
    void MoveKinematic(BodyId id, glm::vec3 position, glm::quat rotation);

    void Sleep(BodyId id);
    void WakeUp(BodyId id);
    bool IsSleeping(BodyId id) const;

    // The box trees of static triangle meshes are read from the files baked into `folder`
    // when it has a sound one for a mesh, and built otherwise; a baking run (`bake`) builds
    // every tree and writes it there. Empty: every tree is built. Counts are for tests and tools.
    void UseMeshTreeFolder(std::string folder, bool bake = false);
    int MeshTreesRead() const;
    int MeshTreesBuilt() const;

    // --- Stepping and events ----------------------------------------------------------------
    // One fixed step: wheels first, then one rigid-body step of exactly dt.
    void Step(float dt);
    // Events of the last step; valid until the next Step.
    const std::vector<TriggerEvent>& TriggerEnters() const;
    const std::vector<ContactEvent>& Contacts() const;

    // --- Queries ----------------------------------------------------------------------------
    // Closest hit along the ray within maxDistance on shapes whose layer bit is in layerMask.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit& out, bool hitTriggers = false) const;
    // Every hit, nearest first; `out` is cleared first and reused.
    void RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                    std::uint32_t layerMask, std::vector<RaycastHit>& out,
                    bool hitTriggers = false) const;

    // --- Wheel colliders --------------------------------------------------------------------
    // The body must be dynamic. Several wheels on a body share its weight by their positions.
    WheelId AddWheel(BodyId body, const WheelDesc& desc);
    void RemoveWheel(WheelId id);
    bool IsValid(WheelId id) const;
    const WheelDesc& GetWheelDesc(WheelId id) const;
    void SetWheelDesc(WheelId id, const WheelDesc& desc);

    void SetMotorTorque(WheelId id, float torque);  // N·m, positive drives forward
    float GetMotorTorque(WheelId id) const;
    void SetBrakeTorque(WheelId id, float torque);  // N·m, >= 0
    float GetBrakeTorque(WheelId id) const;
    void SetSteerAngle(WheelId id, float degrees);  // about the body's up axis, positive right
    float GetSteerAngle(WheelId id) const;
    void SetForwardFriction(WheelId id, const WheelFrictionCurve& curve);
    void SetSidewaysFriction(WheelId id, const WheelFrictionCurve& curve);
    // What a vehicle hands a wheel every step, in one call: the same as the setters above.
    struct WheelControls {
        float motorTorque = 0.0f;
        float brakeTorque = 0.0f;
        float steerAngle = 0.0f;
        const WheelFrictionCurve* forwardFriction = nullptr;  // null: unchanged
        const WheelFrictionCurve* sidewaysFriction = nullptr;
    };
    void SetWheelControls(WheelId id, const WheelControls& controls);

    float GetRpm(WheelId id) const;  // positive rolling forward
    bool IsGrounded(WheelId id) const;
    bool GetGroundHit(WheelId id, WheelHit& out) const;
    // Pose for the wheel's visual: suspension travel, steer and spin applied.
    void GetWorldPose(WheelId id, glm::vec3& position, glm::quat& rotation) const;
    float GetSprungMass(WheelId id) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace seabed
