#pragma once
// The wheel colliders of a physics world, simulated once per step before the rigid-body step.
// Private to the physics folder; PhysicsWorld is the public face.
//
// Per vehicle and step: each wheel casts its suspension ray; the suspension force is integrated
// implicitly about the weight the wheel carries, so stiff springs on light bodies stay stable at
// 0.02 s. Tyre forces come from a small Gauss-Seidel pass over all wheels of the body, where each
// tyre row solves its friction curve implicitly (grip as a function of the slip that remains
// after the force acts) together with the brake, which holds the wheel's spin with at most its
// torque. The forces
// found are applied to the body at the contact points for the rigid-body step to integrate.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/body_store.hpp"
#include "engine/physics/float4.hpp"
#include "engine/physics/ground_cache.hpp"
#include "engine/physics/tyre_impulse.hpp"
#include "platform/wheel_types.hpp"

namespace seabed::physics_detail {

struct WheelState {
    std::uint32_t generation = 0;
    bool alive = false;
    std::uint32_t bodySlot = 0;
    WheelDesc desc;
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;       // degrees
    float angularVelocity = 0.0f;  // rad/s, positive rolling forward
    float spinAngle = 0.0f;        // rad, 0..2pi
    float travel = 0.0f;           // wheel centre below the attach point
    float sprungMass = 0.0f;
    bool grounded = false;
    WheelHit hit;
    WheelGround ground;  // what the suspension ray can hit around where it last was
};

class WheelSolver {
public:
    WheelSolver(BodyStore& store, btCollisionWorld& world);

    WheelId Add(BodyRecord& body, const WheelDesc& desc);
    void Remove(WheelId id);
    void RemoveAllOf(BodyRecord& body);
    // Inline: the components ask for their wheel several times a step.
    WheelState* Find(WheelId id) {
        if (id.index >= wheels_.size()) return nullptr;
        WheelState& w = wheels_[id.index];
        return (w.alive && w.generation == id.generation) ? &w : nullptr;
    }
    const WheelState* Find(WheelId id) const { return const_cast<WheelSolver*>(this)->Find(id); }
    // Marks the body's wheels airborne (used when the body leaves the world).
    void Lift(BodyRecord& body);

    void Step(float dt);

    void WorldPose(const WheelState& wheel, glm::vec3& position, glm::quat& rotation) const;

private:
    // Per-wheel working values of one vehicle's step.
    struct Contact {
        bool grounded = false;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 1, 0};
        btVector3 rel{0, 0, 0};  // contact point from the centre of mass
        btVector3 forward{0, 0, 1};
        btVector3 side{1, 0, 0};
        btVector3 armLong{0, 0, 0};  // rel x forward: how an impulse along forward turns the body
        btVector3 armSide{0, 0, 0};  // rel x side
        btVector3 groundVelocity{0, 0, 0};
        btRigidBody* groundBody = nullptr;  // dynamic ground that takes the reaction
        float load = 0.0f;
        float inertia = 1.0f;
        float kBody = 1.0f;  // body part of kLong
        float kLong = 1.0f;
        float spinStart = 0.0f;  // wheel spin after the motor, before tyre and brake
        float kSide = 1.0f;
        float slipSpeed = 1.0f;   // rolling speed the slips are measured against
        float brakeLimit = 0.0f;  // the most the brake can hold this step, as an impulse
        // The tyre rows, fixed for the step: along the wheel with it locked (only while
        // braking) and rolling, and across it.
        TyreRow lockedRow, rollingRow, sideRow;
        float impulseLong = 0.0f;
        float impulseSide = 0.0f;
        // The vectors above that the solver's iterations read, in lanes.
        struct Lanes {
            Float4 rel, forward, side, armLong, armSide, groundVelocity;
        } lanes;
    };

    // One vehicle's step in three parts, so two vehicles' solver iterations can run side by
    // side (see Step): the rays and the rows' constants, then the iterations, a wheel at a
    // time, then the forces and what the wheels report.
    struct VehicleStep {
        BodyRecord* body = nullptr;
        btRigidBody* rb = nullptr;
        std::vector<Contact>* contacts = nullptr;
        Float4 v{}, w{};  // velocities as they will be at the end of the step
        Columns3 inverseInertia;
        float invMass = 0.0f;
    };
    // False when the vehicle has nothing more to do this step (off, or parked).
    bool BeginVehicle(BodyRecord& body, float dt, std::vector<Contact>& contacts,
                      VehicleStep& step);
    static void SolveWheel(Contact& c, WheelState& wheel, Float4& v, Float4& w,
                           const Columns3& inverseInertia, float invMass);
    void EndVehicle(VehicleStep& step, float dt);
    void UpdateSprungMasses(BodyRecord& body);

    BodyStore& store_;
    GroundRays rays_;
    std::vector<WheelState> wheels_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> vehicles_;  // body slots with wheels
    std::vector<Contact> contacts_[2];     // of the one or two vehicles being stepped
};

}  // namespace seabed::physics_detail
