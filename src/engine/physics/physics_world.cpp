/*
 * Puts the game's physics interface on top of a Bullet world: ids are looked up, arguments
 * checked, and the work passed to the body store, the wheel solver, the ray casts or the event
 * collector. Setters change stored records or Bullet bodies at once, and Step then carries
 * everything forward in a fixed order and gathers the events. Calls with an unknown id or a
 * non-finite number mostly log an error and change nothing, and getters fall back to a neutral
 * value. All state hangs off Impl, which keeps Bullet's types out of the public class.
 */
#include "engine/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <string>
#include <utility>

#include "engine/physics/body_store.hpp"
#include "engine/physics/bullet_convert.hpp"
#include "engine/physics/mesh_pair_dispatcher.hpp"
#include "engine/physics/physics_events.hpp"
#include "engine/physics/physics_raycast.hpp"
#include "engine/physics/wheel_solver.hpp"
#include "platform/log.hpp"

namespace seabed {

using physics_detail::BodyKind;
using physics_detail::BodyRecord;
using physics_detail::ToBt;
using physics_detail::ToGlm;
using physics_detail::WheelState;

namespace {

// Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, 4 MB
// allocated up front. An 8-car race peaks at about 30 touching pairs; past the pool Bullet
// takes further ones from the heap, so a small pool only bounds what is reserved.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

// The order of the members matters. The world is built from the dispatcher, broadphase, solver and
// config above it, and the store and the wheels are built from the world. Destruction runs
// backwards, so wheels and bodies go while the world still exists, and the world goes before the
// parts it points to.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config{PoolSizes()};
    physics_detail::MeshPairDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    physics_detail::BodyStore bodies{world};
    physics_detail::WheelSolver wheels{bodies, world};
    physics_detail::EventCollector events;

    // The lookup for calls where a missing body is a mistake; `what` names the public call in the
    // log. Where a stale id is normal, as in IsValid, RemoveBody and GetUser, the store is asked
    // directly and nothing is logged.
    BodyRecord* Body(BodyId id, const char* what) {
        BodyRecord* r = bodies.Find(id);
        if (!r) log::Error("physics: {} on an unknown or removed body", what);
        return r;
    }
    const BodyRecord* Body(BodyId id, const char* what) const {
        return const_cast<Impl*>(this)->Body(id, what);
    }
    // Forces and velocities only mean something for enabled dynamic bodies.
    btRigidBody* Dynamic(BodyId id, const char* what) {
        // Only an unknown id is logged. A static, kinematic or disabled body gives null silently,
        // and the callers then do nothing.
        BodyRecord* r = Body(id, what);
        if (!r || r->kind != BodyKind::Dynamic || !r->enabled) return nullptr;
        return r->rigid.get();
    }
    WheelState* Wheel(WheelId id, const char* what) {
        WheelState* w = wheels.Find(id);
        if (!w) log::Error("physics: {} on an unknown or removed wheel", what);
        return w;
    }
    const WheelState* Wheel(WheelId id, const char* what) const {
        return const_cast<Impl*>(this)->Wheel(id, what);
    }
};

namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Callers return or skip the assignment on false, so the old value stays. A NaN let into a body's
// state would spread through the solver to whatever it touches.
bool CheckFinite(const glm::vec3& v, const char* what) {
    if (Finite(v)) return true;
    log::Error("physics: {} got a non-finite vector, ignored", what);
    return false;
}

bool CheckFinite(float value, const char* what) {
    if (std::isfinite(value)) return true;
    log::Error("physics: {} got a non-finite value, ignored", what);
    return false;
}

// A zero, tiny or non-finite quaternion becomes the identity instead of being divided by its
// length. The first constructor argument is w, so (1, 0, 0, 0) means no rotation.
glm::quat Normalized(glm::quat q) {
    const float len = glm::length(q);
    if (!std::isfinite(len) || len < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return q / len;
}

// Torque that gives the angular acceleration `alpha` to this body.
btVector3 TorqueFor(const btRigidBody& body, const btVector3& alpha) {
    // Bullet keeps the inertia as a diagonal in the body's own axes, so `alpha` is turned into
    // those axes, scaled there and turned back. The transpose serves as the inverse because the
    // basis is a pure rotation.
    const btMatrix3x3& basis = body.getWorldTransform().getBasis();
    const btVector3 local = basis.transpose() * alpha;
    const btVector3 inv = body.getInvInertiaDiagLocal();
    btVector3 scaled(0, 0, 0);
    // Dividing by the inverse inertia multiplies by the inertia: an acceleration of 3 with an
    // inverse of 0.5 needs a torque of 6. An inverse of 0 marks an axis that cannot turn, which
    // gets no torque rather than a division by zero.
    for (int i = 0; i < 3; ++i) scaled[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
    return basis * scaled;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    // Several contact points from the first touch of a convex shape on a mesh triangle, so a
    // box landing flat on the track stays flat instead of tipping on one corner point.
    impl_->config.setConvexConvexMultipointIterations(3, 3);
    // The starting value until SetGravity replaces it, with y pointing up.
    impl_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Only awake bodies move in a step; whatever moves a resting or static object (a pose
    // set, a re-centred mass, a trigger following its body) renews its box there and then.
    impl_->world.setForceUpdateAllAabbs(false);
    // A moving body's broadphase box reaches half its size further the way it is going, so a
    // car at speed renews its place in the tree (and looks for new pairs) every few steps
    // instead of every step; pairs come a little sooner, and the narrow phase settles them.
    impl_->broadphase.setVelocityPrediction(1.0f);
}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header has only
// the declaration.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::UseMeshTreeFolder(std::string folder, bool bake) {
    impl_->bodies.meshTrees().Use(std::move(folder), bake);
}

int PhysicsWorld::MeshTreesRead() const { return impl_->bodies.meshTrees().read(); }

int PhysicsWorld::MeshTreesBuilt() const { return impl_->bodies.meshTrees().built(); }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!CheckFinite(gravity, "SetGravity")) return;
    impl_->world.setGravity(ToBt(gravity));
}

glm::vec3 PhysicsWorld::Gravity() const { return ToGlm(impl_->world.getGravity()); }

// --- Bodies ---------------------------------------------------------------------------------

BodyId PhysicsWorld::AddBody(const BodyDesc& desc) { return impl_->bodies.Add(desc); }

void PhysicsWorld::RemoveBody(BodyId id) {
    // Find is used instead of Body, so removing a body twice is harmless and silent.
    BodyRecord* r = impl_->bodies.Find(id);
    if (!r) return;
    // The wheels go first, while the record they belong to can still be reached; each wheel refers
    // to its body by slot.
    impl_->wheels.RemoveAllOf(*r);
    impl_->bodies.Remove(id);
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->bodies.Find(id) != nullptr; }

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    BodyRecord* r = impl_->Body(id, "SetEnabled");
    if (!r) return;
    impl_->bodies.SetEnabled(*r, enabled);
    // Wheel state lives in the solver, apart from the body record, so switching a body off has to
    // reach it as well. Switching on makes no such call.
    if (!enabled) impl_->wheels.Lift(*r);
}

bool PhysicsWorld::IsEnabled(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "IsEnabled");
    return r && r->enabled;
}

void* PhysicsWorld::GetUser(BodyId id) const {
    const BodyRecord* r = impl_->bodies.Find(id);
    // A stale id gives null without a log line, whereas SetUser reports it.
    return r ? r->user : nullptr;
}

void PhysicsWorld::SetUser(BodyId id, void* user) {
    if (BodyRecord* r = impl_->Body(id, "SetUser")) r->user = user;
}

glm::vec3 PhysicsWorld::GetPosition(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "GetPosition");
    // Pose gives the body's own origin, which may differ from the centre of mass;
    // GetWorldCenterOfMass adds that offset.
    return r ? ToGlm(impl_->bodies.Pose(*r).getOrigin()) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::GetRotation(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "GetRotation");
    return r ? ToGlm(impl_->bodies.Pose(*r).getRotation()) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PhysicsWorld::SetPose(BodyId id, glm::vec3 position, glm::quat rotation) {
    BodyRecord* r = impl_->Body(id, "SetPose");
    // A non-finite position rejects the whole call, but a bad rotation does not: Normalized turns
    // it into the identity and the move goes ahead.
    if (!r || !CheckFinite(position, "SetPose")) return;
    impl_->bodies.SetPose(*r, ToBt(position, Normalized(rotation)));
}

glm::vec3 PhysicsWorld::GetLinearVelocity(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "GetLinearVelocity");
    // A record can be without a rigid body, and then reports zero velocity without a log line.
    return (r && r->rigid) ? ToGlm(r->rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetLinearVelocity(BodyId id, glm::vec3 velocity) {
    if (!CheckFinite(velocity, "SetLinearVelocity")) return;
    if (btRigidBody* b = impl_->Dynamic(id, "SetLinearVelocity")) {
        b->setLinearVelocity(ToBt(velocity));
        // Setting a velocity does not wake a sleeping body in Bullet, and a sleeping body is not
        // moved by the step. The force and torque calls below end the same way for this reason.
        b->activate(true);
    }
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "GetAngularVelocity");
    return (r && r->rigid) ? ToGlm(r->rigid->getAngularVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 velocity) {
    if (!CheckFinite(velocity, "SetAngularVelocity")) return;
    if (btRigidBody* b = impl_->Dynamic(id, "SetAngularVelocity")) {
        b->setAngularVelocity(ToBt(velocity));
        b->activate(true);
    }
}

glm::vec3 PhysicsWorld::GetPointVelocity(BodyId id, glm::vec3 worldPoint) const {
    const BodyRecord* r = impl_->Body(id, "GetPointVelocity");
    if (!r || !r->rigid) return glm::vec3(0.0f);
    const btRigidBody& b = *r->rigid;
    // Despite Bullet's name for it, the argument is an offset from the centre of mass in world
    // axes. The result is the linear velocity plus spin cross offset: 10 along x with a spin of 2
    // about y, at an offset of 1 along z, gives 12 along x.
    return ToGlm(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

void PhysicsWorld::AddForce(BodyId id, glm::vec3 force, ForceMode mode) {
    if (!CheckFinite(force, "AddForce")) return;
    btRigidBody* b = impl_->Dynamic(id, "AddForce");
    if (!b) return;
    const btVector3 f = ToBt(force);
    // Bullet stores the inverse mass. Multiplying by the mass in the Acceleration and
    // VelocityChange cases cancels the division Bullet makes, so a change of 2 on a mass of 1200
    // becomes an impulse of 2400 and comes out as 2 again.
    const btScalar mass = 1 / b->getInvMass();
    // Forces are gathered and act over the next step's time, while impulses change the velocity at
    // once. On a mass of 1200, a Force of 600 over a step of 0.02 adds a speed of 0.01; an Impulse
    // of 600 adds 0.5.
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b->applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(f * mass);
            break;
    }
    b->activate(true);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, glm::vec3 force, glm::vec3 worldPoint,
                                      ForceMode mode) {
    if (!CheckFinite(force, "AddForceAtPosition") || !CheckFinite(worldPoint, "AddForceAtPosition"))
        return;
    btRigidBody* b = impl_->Dynamic(id, "AddForceAtPosition");
    if (!b) return;
    // The lever arm runs from the centre of mass, not from the body's origin; a point on the
    // centre itself gives a push with no turn.
    const btVector3 rel = ToBt(worldPoint) - b->getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    const btScalar mass = 1 / b->getInvMass();
    // In the two modes that cancel the mass, only the push becomes independent of the body. The
    // turn it causes still depends on the lever arm and the inertia.
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(f * mass, rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(f * mass, rel);
            break;
    }
    b->activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, glm::vec3 torque, ForceMode mode) {
    if (!CheckFinite(torque, "AddTorque")) return;
    btRigidBody* b = impl_->Dynamic(id, "AddTorque");
    if (!b) return;
    const btVector3 t = ToBt(torque);
    // Turning is resisted by inertia, which can differ per axis, so the mass-free modes go through
    // TorqueFor where AddForce needs just one factor.
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(t);
            break;
        case ForceMode::Acceleration:
            b->applyTorque(TorqueFor(*b, t));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b->applyTorqueImpulse(TorqueFor(*b, t));
            break;
    }
    b->activate(true);
}

float PhysicsWorld::GetMass(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "GetMass");
    return r ? r->mass : 0.0f;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyRecord* r = impl_->Body(id, "SetMass");
    if (!r) return;
    // Bullet marks a static body by a mass of zero, so giving it a mass is refused instead of half
    // changing its kind.
    if (r->kind == BodyKind::Static) {
        log::Error("physics: SetMass on a static body, ignored");
        return;
    }
    impl_->bodies.SetMass(*r, mass);
}

glm::vec3 PhysicsWorld::GetCenterOfMass(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "GetCenterOfMass");
    return r ? ToGlm(r->centerOfMass) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::GetWorldCenterOfMass(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "GetWorldCenterOfMass");
    // The stored centre is in the body's own coordinates; the pose rotates it and then adds the
    // position.
    return r ? ToGlm(impl_->bodies.Pose(*r) * r->centerOfMass) : glm::vec3(0.0f);
}

void PhysicsWorld::SetCenterOfMass(BodyId id, glm::vec3 localCenter) {
    BodyRecord* r = impl_->Body(id, "SetCenterOfMass");
    if (!r || !CheckFinite(localCenter, "SetCenterOfMass")) return;
    impl_->bodies.SetCenterOfMass(*r, ToBt(localCenter));
}

float PhysicsWorld::GetDrag(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "GetDrag");
    return r ? r->drag : 0.0f;
}

void PhysicsWorld::SetDrag(BodyId id, float drag) {
    BodyRecord* r = impl_->Body(id, "SetDrag");
    if (!r || !CheckFinite(drag, "SetDrag")) return;
    // The value is kept in the record and not handed to Bullet here. Negative drag would feed
    // speed into the body, so it is raised to zero.
    r->drag = std::max(0.0f, drag);
}

float PhysicsWorld::GetAngularDrag(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "GetAngularDrag");
    return r ? r->angularDrag : 0.0f;
}

void PhysicsWorld::SetAngularDrag(BodyId id, float drag) {
    BodyRecord* r = impl_->Body(id, "SetAngularDrag");
    if (!r || !CheckFinite(drag, "SetAngularDrag")) return;
    r->angularDrag = std::max(0.0f, drag);
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "IsKinematic");
    return r && r->kind == BodyKind::Kinematic;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    BodyRecord* r = impl_->Body(id, "SetKinematic");
    if (!r) return;
    impl_->bodies.SetKinematic(*r, kinematic);
    // Wheels need a dynamic body, as AddWheel insists, so they are told when theirs stops being
    // one. Going back to dynamic makes no call to the solver.
    if (kinematic) impl_->wheels.Lift(*r);
}

void PhysicsWorld::MoveKinematic(BodyId id, glm::vec3 position, glm::quat rotation) {
    BodyRecord* r = impl_->Body(id, "MoveKinematic");
    if (!r || !CheckFinite(position, "MoveKinematic")) return;
    // Only this call insists on a kinematic body; SetPose takes any kind.
    if (r->kind != BodyKind::Kinematic) {
        log::Error("physics: MoveKinematic on a body that is not kinematic, ignored");
        return;
    }
    impl_->bodies.MoveKinematic(*r, ToBt(position, Normalized(rotation)));
}

void PhysicsWorld::Sleep(BodyId id) {
    if (btRigidBody* b = impl_->Dynamic(id, "Sleep")) {
        // The velocities are cleared first, or the body would carry on at its old speed when
        // something wakes it.
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
        b->setActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::WakeUp(BodyId id) {
    if (btRigidBody* b = impl_->Dynamic(id, "WakeUp")) b->activate(true);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const BodyRecord* r = impl_->Body(id, "IsSleeping");
    // A body that Bullet has merely marked as ready to sleep still counts as active, so this turns
    // true only once it is really put to rest. Static and kinematic bodies report false.
    return r && r->kind == BodyKind::Dynamic && r->rigid && !r->rigid->isActive();
}

// --- Stepping and events --------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    // The negated comparison also catches NaN, for which every comparison is false; the second
    // test catches infinity. A skipped step leaves the events of the step before in place, because
    // Collect is not reached.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        log::Error("physics: Step with time step {} skipped", dt);
        return;
    }
    // The order is fixed: the store prepares the bodies, the wheels act on them, and only then
    // does Bullet move everything, so what the wheels do counts in this step and not the next.
    // Events come last because they are read from the manifolds the step leaves behind.
    impl_->bodies.PrepareStep(dt);
    impl_->wheels.Step(dt);
    // One exact step of dt: no sub-stepping, no interpolation.
    impl_->world.stepSimulation(dt, 0, dt);
    impl_->events.Collect(impl_->dispatcher, impl_->bodies);
}

const std::vector<TriggerEvent>& PhysicsWorld::TriggerEnters() const {
    // The reference leads to the collector's own buffer, which the next Step refills. Copy what
    // must be kept longer; the same goes for Contacts.
    return impl_->events.TriggerEnters();
}

const std::vector<ContactEvent>& PhysicsWorld::Contacts() const { return impl_->events.Contacts(); }

// --- Queries --------------------------------------------------------------------------------

namespace {

// Besides checking, this scales the caller's `direction` to unit length in place, as CastRay and
// CastRayAll require. (0, -2, 0) becomes (0, -1, 0), so maxDistance is in world units whatever
// length was passed.
bool RayArgumentsOk(glm::vec3 origin, glm::vec3& direction, float maxDistance) {
    if (!Finite(origin) || !Finite(direction) || !std::isfinite(maxDistance)) {
        log::Error("physics: ray cast with non-finite arguments, no hit");
        return false;
    }
    const float len = glm::length(direction);
    if (len < 1e-6f) {
        log::Error("physics: ray cast with a zero direction, no hit");
        return false;
    }
    direction /= len;
    // A zero or negative distance simply hits nothing, and is not logged as an error.
    return maxDistance > 0.0f;
}

}  // namespace

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& out, bool hitTriggers) const {
    if (!RayArgumentsOk(origin, direction, maxDistance)) return false;
    // The ignore fields keep their defaults, so a cast made through this interface leaves out no
    // particular body. `out` is written only on a hit.
    physics_detail::RayFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = hitTriggers;
    physics_detail::RayResult result;
    if (!physics_detail::CastRay(impl_->world, impl_->bodies, ToBt(origin), ToBt(direction),
                                 maxDistance, filter, result)) {
        return false;
    }
    out = result.hit;
    return true;
}

void PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                              std::uint32_t layerMask, std::vector<RaycastHit>& out,
                              bool hitTriggers) const {
    // Cleared before the checks, so refused arguments leave an empty list instead of the hits of
    // an earlier call.
    out.clear();
    if (!RayArgumentsOk(origin, direction, maxDistance)) return;
    physics_detail::RayFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = hitTriggers;
    physics_detail::CastRayAll(impl_->world, impl_->bodies, ToBt(origin), ToBt(direction),
                               maxDistance, filter, out);
}

// --- Wheel colliders ------------------------------------------------------------------------

WheelId PhysicsWorld::AddWheel(BodyId body, const WheelDesc& desc) {
    BodyRecord* r = impl_->Body(body, "AddWheel");
    if (!r) return {};
    if (r->kind != BodyKind::Dynamic) {
        log::Error("physics: wheel colliders need a dynamic body, wheel not added");
        return {};
    }
    return impl_->wheels.Add(*r, desc);
}

void PhysicsWorld::RemoveWheel(WheelId id) { impl_->wheels.Remove(id); }

bool PhysicsWorld::IsValid(WheelId id) const { return impl_->wheels.Find(id) != nullptr; }

const WheelDesc& PhysicsWorld::GetWheelDesc(WheelId id) const {
    // The function returns a reference, so the fallback has to outlive the call; a local default
    // would dangle.
    static const WheelDesc kDefault;
    const WheelState* w = impl_->Wheel(id, "GetWheelDesc");
    return w ? w->desc : kDefault;
}

void PhysicsWorld::SetWheelDesc(WheelId id, const WheelDesc& desc) {
    WheelState* w = impl_->Wheel(id, "SetWheelDesc");
    if (!w) return;
    w->desc = SanitizedWheelDesc(desc);
    // A shorter suspension may leave the wheel beyond its new limit: a travel of 0.3 with a new
    // distance of 0.2 is pulled back to 0.2.
    w->travel = std::min(w->travel, w->desc.suspensionDistance);
    // The flag sits on the owning body's record, reached through the wheel's slot. GetSprungMass
    // returns the stored number without looking at this flag.
    impl_->bodies.Slot(w->bodySlot).sprungDirty = true;
}

void PhysicsWorld::SetMotorTorque(WheelId id, float torque) {
    WheelState* w = impl_->Wheel(id, "SetMotorTorque");
    // The sign is kept, so a negative torque drives the wheel the other way. SetBrakeTorque clamps
    // at zero, since a brake has no direction of its own.
    if (w && CheckFinite(torque, "SetMotorTorque")) w->motorTorque = torque;
}

float PhysicsWorld::GetMotorTorque(WheelId id) const {
    const WheelState* w = impl_->Wheel(id, "GetMotorTorque");
    return w ? w->motorTorque : 0.0f;
}

void PhysicsWorld::SetBrakeTorque(WheelId id, float torque) {
    WheelState* w = impl_->Wheel(id, "SetBrakeTorque");
    if (w && CheckFinite(torque, "SetBrakeTorque")) w->brakeTorque = std::max(0.0f, torque);
}

float PhysicsWorld::GetBrakeTorque(WheelId id) const {
    const WheelState* w = impl_->Wheel(id, "GetBrakeTorque");
    return w ? w->brakeTorque : 0.0f;
}

void PhysicsWorld::SetSteerAngle(WheelId id, float degrees) {
    WheelState* w = impl_->Wheel(id, "SetSteerAngle");
    // Stored in degrees as given, with no limit and no wrapping.
    if (w && CheckFinite(degrees, "SetSteerAngle")) w->steerAngle = degrees;
}

float PhysicsWorld::GetSteerAngle(WheelId id) const {
    const WheelState* w = impl_->Wheel(id, "GetSteerAngle");
    return w ? w->steerAngle : 0.0f;
}

namespace {
// These names tell SanitizedCurve which curve it is given. The single setters and SetWheelControls
// share them, so both routes treat a curve alike.
constexpr std::string_view kForwardOwner = "wheel collider forward friction";
constexpr std::string_view kSidewaysOwner = "wheel collider sideways friction";
}  // namespace

void PhysicsWorld::SetForwardFriction(WheelId id, const WheelFrictionCurve& curve) {
    if (WheelState* w = impl_->Wheel(id, "SetForwardFriction")) {
        w->desc.forwardFriction = SanitizedCurve(curve, kForwardOwner);
    }
}

void PhysicsWorld::SetSidewaysFriction(WheelId id, const WheelFrictionCurve& curve) {
    if (WheelState* w = impl_->Wheel(id, "SetSidewaysFriction")) {
        w->desc.sidewaysFriction = SanitizedCurve(curve, kSidewaysOwner);
    }
}

// Does the work of the single setters with one lookup. Each number is checked by itself, so a
// non-finite steer angle is dropped while the torques still take effect, and errors are logged
// under the single setter's name. A friction curve that is not supplied leaves the present one
// alone.
void PhysicsWorld::SetWheelControls(WheelId id, const WheelControls& controls) {
    WheelState* w = impl_->Wheel(id, "SetWheelControls");
    if (!w) return;
    if (CheckFinite(controls.motorTorque, "SetMotorTorque")) w->motorTorque = controls.motorTorque;
    if (CheckFinite(controls.brakeTorque, "SetBrakeTorque")) {
        w->brakeTorque = std::max(0.0f, controls.brakeTorque);
    }
    if (CheckFinite(controls.steerAngle, "SetSteerAngle")) w->steerAngle = controls.steerAngle;
    if (controls.forwardFriction) {
        w->desc.forwardFriction = SanitizedCurve(*controls.forwardFriction, kForwardOwner);
    }
    if (controls.sidewaysFriction) {
        w->desc.sidewaysFriction = SanitizedCurve(*controls.sidewaysFriction, kSidewaysOwner);
    }
}

float PhysicsWorld::GetRpm(WheelId id) const {
    // Converts radians per second to turns per minute, a factor of about 9.55: a wheel spinning at
    // 100 reads about 955 rpm. The sign is kept, so reverse spin is negative.
    constexpr float kToRpm = 60.0f / (2.0f * 3.14159265f);
    const WheelState* w = impl_->Wheel(id, "GetRpm");
    return w ? w->angularVelocity * kToRpm : 0.0f;
}

bool PhysicsWorld::IsGrounded(WheelId id) const {
    const WheelState* w = impl_->Wheel(id, "IsGrounded");
    return w && w->grounded;
}

bool PhysicsWorld::GetGroundHit(WheelId id, WheelHit& out) const {
    const WheelState* w = impl_->Wheel(id, "GetGroundHit");
    // In the air `out` is left untouched, so it must not be read unless the call returned true.
    if (!w || !w->grounded) return false;
    out = w->hit;
    return true;
}

void PhysicsWorld::GetWorldPose(WheelId id, glm::vec3& position, glm::quat& rotation) const {
    const WheelState* w = impl_->Wheel(id, "GetWorldPose");
    // There is no return value to show failure, so an unknown wheel still writes both outputs, as
    // the origin with no rotation.
    if (!w) {
        position = glm::vec3(0.0f);
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    impl_->wheels.WorldPose(*w, position, rotation);
}

float PhysicsWorld::GetSprungMass(WheelId id) const {
    const WheelState* w = impl_->Wheel(id, "GetSprungMass");
    return w ? w->sprungMass : 0.0f;
}

}  // namespace seabed
