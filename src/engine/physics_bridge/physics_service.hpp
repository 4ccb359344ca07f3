#pragma once
// PhysicsService: the world service behind the physics components. It owns the PhysicsWorld,
// turns Rigidbody/Collider/WheelCollider components into bodies and wheels, keeps bodies and
// transforms in step, and after every fixed step dispatches trigger entries and contacts to the
// components of both objects.
#include <memory>
#include <vector>

#include "engine/physics/physics_world.hpp"
#include "platform/physics.hpp"
#include "platform/ref.hpp"

namespace seabed {

class World;

class PhysicsService {
public:
    explicit PhysicsService(World& world);
    ~PhysicsService();
    PhysicsService(const PhysicsService&) = delete;
    PhysicsService& operator=(const PhysicsService&) = delete;

    // Creates the service in `world` and hooks it into the fixed step. Idempotent.
    static PhysicsService& Install(World& world);
    static PhysicsService* Of(const World& world);

    PhysicsWorld& physics() { return physics_; }
    const PhysicsWorld& physics() const { return physics_; }

    // One fixed step: pending bodies are built, moved transforms pushed, the world stepped,
    // poses written back and events dispatched.
    void Step(float dt);
    // Builds or rebuilds whatever changed since the last step.
    void Sync();

    // --- called by the components ---
    void RigidbodyEnabled(Rigidbody& rb);
    void RigidbodyDisabled(Rigidbody& rb);
    void RigidbodyDestroyed(Rigidbody& rb);
    void ColliderChanged(Collider& c);
    void ColliderDestroyed(Collider& c);
    void WheelEnabled(WheelCollider& w);
    void WheelDisabled(WheelCollider& w);
    void EnsureBody(const Rigidbody& rb);
    void EnsureWheel(const WheelCollider& w);

    // The collider behind a shape of a body, or null.
    Collider* ColliderOf(BodyId body, int shape) const;
    Rigidbody* RigidbodyOf(BodyId body) const;

private:
    struct Entry;  // one world body: a Rigidbody with its colliders, or one static collider
    Entry* EntryOf(BodyId body) const;
    void BuildRigidbody(Rigidbody& rb);
    void BuildStatic(Collider& c);
    void BuildWheel(WheelCollider& w);
    // Colliders resized (or turned into triggers) since their shape was built are built anew.
    void NoticeEditedShapes();
    void RemoveEntry(BodyId body);
    void CollectColliders(Transform& t, const Rigidbody& rb, std::vector<Collider*>& out) const;
    void PushBeforeStep();
    void WriteBackAfterStep();
    void DispatchEvents();

    World& world_;
    PhysicsWorld physics_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Ref<Rigidbody>> rigidbodies_;
    std::vector<Ref<Collider>> statics_;
    std::vector<Ref<WheelCollider>> wheels_;
    bool dirty_ = true;
    bool syncing_ = false;
    // Reused every step so dispatch allocates nothing once warmed up.
    std::vector<Ref<Component>> targets_;
    std::vector<Collider*> scratchColliders_;
};

}  // namespace seabed
