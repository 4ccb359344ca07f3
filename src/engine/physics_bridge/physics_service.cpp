/*
 * Keeps a physics world in line with the scene's components. Component changes mostly just set
 * dirty flags, which Sync later turns into bodies, static bodies and wheels. Step runs Sync,
 * pushes edited fields and poses, steps the world, writes the poses back and dispatches events, in
 * that order. Each body's user pointer leads to an Entry, which maps shape indices back to
 * colliders for queries and events. The values last exchanged with the world are remembered on the
 * components, so a difference from them means that something outside the simulation changed them.
 */
#include "engine/physics_bridge/physics_service.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics_bridge/pose_watch.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace seabed {

// What a body's user pointer aims at. Entries are held by unique_ptr, so their addresses stay put
// when the list grows. Either rb or solo is set, depending on whether a Rigidbody or a lone
// collider owns the body.
struct PhysicsService::Entry {
    BodyId id;
    Ref<Rigidbody> rb;
    Ref<Collider> solo;
    std::vector<Ref<Collider>> shapes;  // index = shape index of the body
    PoseWatch soloPose;                 // a static collider's transform, as last checked
};

namespace {

bool PoseMoved(const Vec3& p0, const Quat& r0, const Vec3& p1, const Quat& r1) {
    const Vec3 d = p1 - p0;
    // The squared distance is compared, so 1e-8 means a move of more than 0.0001 units.
    if (glm::dot(d, d) > 1e-8f) return true;
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle between the two, so the limit lies near a twentieth of a degree.
    return std::abs(glm::dot(r0, r1)) < 1.0f - 1e-7f;
}

// Drops the references whose component is gone.
template <class T>
void Compact(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

// Lets components register again and again, on every enable or change, without being listed twice.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
    for (const auto& r : list)
        if (r.Get() == item) return;
    list.emplace_back(item);
}

}  // namespace

PhysicsService::PhysicsService(World& world) : world_(world) {}
// Defaulted here and not in the class, because destroying the entries needs the full Entry type,
// which only this file defines.
PhysicsService::~PhysicsService() = default;

// Can be called repeatedly: a world that already has a service gets the same one back and no
// second hook.
PhysicsService& PhysicsService::Install(World& world) {
    if (PhysicsService* existing = world.Service<PhysicsService>()) return *existing;
    auto service = std::make_shared<PhysicsService>(world);
    PhysicsService* raw = service.get();
    world.AddService(std::move(service));
    // The hook holds a plain pointer, so it must not run after the world has let go of the
    // service.
    world.hooks().physicsStep = [raw](float dt) { raw->Step(dt); };
    return *raw;
}

PhysicsService* PhysicsService::Of(const World& world) { return world.Service<PhysicsService>(); }

PhysicsService::Entry* PhysicsService::EntryOf(BodyId body) const {
    // A removed or unknown body has no user.
    if (!body.IsValid()) return nullptr;
    return static_cast<Entry*>(physics_.GetUser(body));
}

Collider* PhysicsService::ColliderOf(BodyId body, int shape) const {
    Entry* e = EntryOf(body);
    if (!e || shape < 0 || shape >= static_cast<int>(e->shapes.size())) return nullptr;
    return e->shapes[static_cast<std::size_t>(shape)].Get();
}

Rigidbody* PhysicsService::RigidbodyOf(BodyId body) const {
    Entry* e = EntryOf(body);
    return e ? e->rb.Get() : nullptr;
}

// --- registration from the components -------------------------------------------------------

void PhysicsService::RigidbodyEnabled(Rigidbody& rb) {
    AddOnce(rigidbodies_, &rb);
    // Disabling keeps the body, so an unchanged one only needs its pose and its switch. A missing
    // or outdated body is left for Sync to build.
    if (rb.body_.IsValid() && physics_.IsValid(rb.body_) && !rb.dirty_) {
        // Back from inactivity: it may have been moved meanwhile.
        physics_.SetPose(rb.body_, rb.transform().position(), rb.transform().rotation());
        physics_.SetEnabled(rb.body_, true);
        // Recorded so that PushBeforeStep does not take the same move for a new one.
        rb.lastPosition_ = rb.transform().position();
        rb.lastRotation_ = rb.transform().rotation();
    } else {
        rb.dirty_ = true;
    }
    dirty_ = true;
}

// The body stays in place, switched off, so that enabling can bring it back without a rebuild.
void PhysicsService::RigidbodyDisabled(Rigidbody& rb) {
    if (rb.body_.IsValid() && physics_.IsValid(rb.body_)) physics_.SetEnabled(rb.body_, false);
}

void PhysicsService::RigidbodyDestroyed(Rigidbody& rb) {
    // Removing the body takes its wheels along, so their ids are just forgotten here; removing
    // them one by one as well would use dead ids.
    for (auto& w : wheels_)
        if (w && w->owner_ == &rb) {
            w->wheel_ = {};
            w->owner_ = nullptr;
        }
    RemoveEntry(rb.body_);
    rb.body_ = {};
    std::erase_if(rigidbodies_, [&](const Ref<Rigidbody>& r) { return !r || r.Get() == &rb; });
    dirty_ = true;  // its colliders may stand alone now
    for (auto& s : statics_)
        if (s) s->dirty_ = true;
}

// A collider under a Rigidbody is one shape of a shared body, so the whole Rigidbody is marked.
// Otherwise the collider is marked for a static body of its own.
void PhysicsService::ColliderChanged(Collider& c) {
    if (Rigidbody* rb = c.attachedRigidbody()) {
        rb->dirty_ = true;
        AddOnce(rigidbodies_, rb);
    } else {
        c.dirty_ = true;
        AddOnce(statics_, &c);
    }
    // A collider that had a static body and now sits under a Rigidbody is marked too, so that Sync
    // removes the old body.
    if (c.ownBody_.IsValid()) c.dirty_ = true;
    dirty_ = true;
}

void PhysicsService::ColliderDestroyed(Collider& c) {
    RemoveEntry(c.ownBody_);
    c.ownBody_ = {};
    std::erase_if(statics_, [&](const Ref<Collider>& r) { return !r || r.Get() == &c; });
    // The Rigidbody's body still contains this collider's shape until it is rebuilt.
    if (Rigidbody* rb = c.attachedRigidbody()) {
        rb->dirty_ = true;
        dirty_ = true;
    }
}

void PhysicsService::WheelEnabled(WheelCollider& w) {
    AddOnce(wheels_, &w);
    dirty_ = true;
}

// The wheel may already be gone together with its body, so the id is checked against the world
// before removal and cleared in either case.
void PhysicsService::WheelDisabled(WheelCollider& w) {
    if (w.wheel_.IsValid() && physics_.IsValid(w.wheel_)) physics_.RemoveWheel(w.wheel_);
    w.wheel_ = {};
    w.owner_ = nullptr;
}

// Costs two tests when nothing is pending. Otherwise it syncs the whole scene, not only this body.
void PhysicsService::EnsureBody(const Rigidbody& rb) {
    if (dirty_ && (rb.dirty_ || !rb.body_.IsValid())) Sync();
}

// A wheel without a usable Rigidbody stays invalid, but Sync clears dirty_, so repeated reads do
// not sync again until something changes or the next step begins.
void PhysicsService::EnsureWheel(const WheelCollider& w) {
    if (dirty_ && !w.wheel_.IsValid()) Sync();
}

// --- building ---------------------------------------------------------------------------------

void PhysicsService::Sync() {
    // syncing_ stops a nested call, as building may reach a component getter that asks for its
    // body.
    if (!dirty_ || syncing_) return;
    syncing_ = true;
    // Cleared before the work, so a change reported while building sets it again and is handled by
    // the next Sync.
    dirty_ = false;
    Compact(rigidbodies_);
    Compact(statics_);
    Compact(wheels_);
    NoticeEditedShapes();
    // Bodies come before wheels, since BuildWheel needs the finished body of its Rigidbody. The
    // loops go by index because the lists may grow during the work.
    for (std::size_t i = 0; i < rigidbodies_.size(); ++i) {
        Rigidbody* rb = rigidbodies_[i].Get();
        // An inactive Rigidbody keeps its dirty flag and is built once it is enabled.
        if (rb && rb->dirty_ && rb->isActiveAndEnabled()) BuildRigidbody(*rb);
    }
    for (std::size_t i = 0; i < statics_.size(); ++i) {
        Collider* c = statics_[i].Get();
        if (!c || !c->dirty_) continue;
        // The old body goes first in every case; a new one follows only if the collider is active
        // and has no Rigidbody above it.
        RemoveEntry(c->ownBody_);
        c->ownBody_ = {};
        c->dirty_ = false;
        if (c->isActiveAndEnabled() && !c->attachedRigidbody()) BuildStatic(*c);
    }
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider* w = wheels_[i].Get();
        if (w && !w->wheel_.IsValid() && w->isActiveAndEnabled()) BuildWheel(*w);
    }
    syncing_ = false;
}

// Fields can be edited without any call to the service, so each collider's present fields are
// compared with those its shape was built from. Only colliders that are part of a body are looked
// at; the others have no shape to be outdated.
void PhysicsService::NoticeEditedShapes() {
    for (const auto& ref : statics_) {
        Collider* c = ref.Get();
        if (c && c->ownBody_.IsValid() && c->Fields() != c->built_) c->dirty_ = true;
    }
    for (const auto& e : entries_) {
        Rigidbody* rb = e->rb.Get();
        if (!rb || rb->dirty_) continue;
        for (const auto& shape : e->shapes) {
            const Collider* c = shape.Get();
            if (c && c->Fields() != c->built_) {
                rb->dirty_ = true;
                // One edited shape is enough, as the whole body is rebuilt.
                break;
            }
        }
    }
}

// Does nothing for an invalid id, so callers need not check. The body is removed before its Entry
// is freed, because the body's user pointer aims at that Entry.
void PhysicsService::RemoveEntry(BodyId body) {
    Entry* e = EntryOf(body);
    if (!e) return;
    physics_.RemoveBody(body);
    std::erase_if(entries_, [e](const std::unique_ptr<Entry>& p) { return p.get() == e; });
}

// Walks the tree depth first. An inactive object, or one with another Rigidbody, cuts off its
// whole subtree.
void PhysicsService::CollectColliders(Transform& t, const Rigidbody& rb,
                                      std::vector<Collider*>& out) const {
    GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    if (Rigidbody* other = o.GetComponent<Rigidbody>(); other && other != &rb) return;
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled()) out.push_back(col);
    for (int i = 0; i < t.childCount(); ++i) CollectColliders(*t.GetChild(i), rb, out);
}

// Builds the body from scratch each time. An existing one is replaced and its velocities carried
// over, so adding a collider to a moving body does not stop it.
void PhysicsService::BuildRigidbody(Rigidbody& rb) {
    Vec3 velocity{0}, angular{0};
    const bool rebuilt = rb.body_.IsValid() && physics_.IsValid(rb.body_);
    if (rebuilt) {
        velocity = physics_.GetLinearVelocity(rb.body_);
        angular = physics_.GetAngularVelocity(rb.body_);
    }
    // The cleared ids also make Sync build these wheels again on the new body, after all
    // Rigidbodies are done.
    for (auto& w : wheels_)
        if (w && w->owner_ == &rb) {
            w->wheel_ = {};  // removed with the body below
            w->owner_ = nullptr;
        }
    RemoveEntry(rb.body_);

    const Transform& t = rb.transform();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    const Quat inverse = glm::inverse(rotation);

    // Created before the body, because the description already carries its address as the user
    // pointer.
    auto entry = std::make_unique<Entry>();
    entry->rb = &rb;
    BodyDesc d;
    // Written as a negation so that NaN is caught as well; isfinite rejects infinity. The field
    // itself is corrected, so the error is logged once and not at every rebuild.
    if (!(rb.mass > 0) || !std::isfinite(rb.mass)) {
        log::Error("Rigidbody on {}: mass {} is invalid, using 1", rb.gameObject().name, rb.mass);
        rb.mass = 1;
    }
    d.mass = rb.mass;
    d.kinematic = rb.isKinematic;
    d.position = position;
    d.rotation = rotation;
    d.drag = rb.drag;
    d.angularDrag = rb.angularDrag;
    d.centerOfMass = rb.centerOfMass;
    d.user = entry.get();

    scratchColliders_.clear();
    CollectColliders(rb.transform(), rb, scratchColliders_);
    for (Collider* c : scratchColliders_) {
        ShapeDesc s;
        if (!c->BuildShape(s)) continue;
        if (s.type == ShapeType::TriangleMesh) {
            log::Error("MeshCollider on {}: a mesh collider cannot move with a Rigidbody, skipped",
                       c->gameObject().name);
            continue;
        }
        const Transform& ct = c->transform();
        // Goes from the collider's frame to the world and from there into the body's. With the
        // body at (10, 0, 0) turned 90 degrees about y, a collider at (10, 0, 2) with no offset
        // lands at (-2, 0, 0). Scale plays no part here, since BuildShape has applied it.
        s.localPosition = inverse * (ct.position() + ct.rotation() * s.localPosition - position);
        s.localRotation = inverse * ct.rotation() * s.localRotation;
        s.isTrigger = c->isTrigger;
        s.layer = c->gameObject().layer;
        s.tag = c->gameObject().tag;
        // The description's shapes and the entry's colliders must grow together: a hit reports a
        // shape index, and ColliderOf looks it up in the entry. Skipped colliders are therefore
        // added to neither.
        d.shapes.push_back(std::move(s));
        entry->shapes.emplace_back(c);
        c->dirty_ = false;
        c->built_ = c->Fields();
    }
    if (d.shapes.empty()) {
        // A body needs a shape; a small ball stands in for a collider-less Rigidbody.
        d.shapes.push_back(ShapeDesc::Sphere(0.05f));
        d.shapes.back().layer = rb.gameObject().layer;
        d.shapes.back().tag = rb.gameObject().tag;
        // Keeps shape index 0 filled. ColliderOf gives null for it, so DispatchEvents drops events
        // that involve the ball.
        entry->shapes.emplace_back(nullptr);
    }
    entry->id = physics_.AddBody(d);
    rb.body_ = entry->id;
    rb.dirty_ = false;
    // The baseline for PushBeforeStep, which sends a field only when it differs from these values.
    rb.pushedMass_ = rb.mass;
    rb.pushedDrag_ = rb.drag;
    rb.pushedAngularDrag_ = rb.angularDrag;
    rb.pushedCenter_ = rb.centerOfMass;
    rb.pushedKinematic_ = rb.isKinematic;
    rb.lastPosition_ = position;
    rb.lastRotation_ = rotation;
    if (rebuilt && !rb.isKinematic) {
        physics_.SetLinearVelocity(rb.body_, velocity);
        physics_.SetAngularVelocity(rb.body_, angular);
    }
    // Moving the unique_ptr leaves the Entry at the address the body holds.
    entries_.push_back(std::move(entry));
}

// The body sits at the collider's own position and rotation, so the shape keeps its local offset
// without the conversion BuildRigidbody needs. A collider without a shape gets no body and is not
// tried again until it is marked once more.
void PhysicsService::BuildStatic(Collider& c) {
    ShapeDesc s;
    if (!c.BuildShape(s)) return;
    auto entry = std::make_unique<Entry>();
    entry->solo = &c;
    BodyDesc d;
    d.position = c.transform().position();
    d.rotation = c.transform().rotation();
    d.user = entry.get();
    s.isTrigger = c.isTrigger;
    s.layer = c.gameObject().layer;
    s.tag = c.gameObject().tag;
    d.shapes.push_back(std::move(s));
    entry->shapes.emplace_back(&c);
    entry->id = physics_.AddBody(d);
    c.ownBody_ = entry->id;
    c.built_ = c.Fields();
    c.lastPosition_ = d.position;
    c.lastRotation_ = d.rotation;
    // Two records of the pose are kept: this one for the quick test in PushBeforeStep, and the
    // last position and rotation for the comparison with a tolerance.
    entry->soloPose.Take(c.transform());
    entries_.push_back(std::move(entry));
}

void PhysicsService::BuildWheel(WheelCollider& w) {
    Rigidbody* rb = w.attachedRigidbody();
    // The id stays invalid, so a later Sync tries this wheel again.
    if (!rb || !rb->body_.IsValid() || !physics_.IsValid(rb->body_)) return;
    WheelDesc desc;
    const Transform& bt = rb->transform();
    // Expressed in the body's frame without scale. It is fixed from here on until the wheel is
    // built again.
    desc.attachPoint = glm::inverse(bt.rotation()) * (w.transform().position() - bt.position());
    desc.radius = w.radius;
    desc.mass = w.mass;
    desc.suspensionDistance = w.suspensionDistance;
    desc.spring = w.suspensionSpring.spring;
    desc.damper = w.suspensionSpring.damper;
    desc.targetPosition = w.suspensionSpring.targetPosition;
    desc.forwardFriction = w.forwardFriction;
    desc.sidewaysFriction = w.sidewaysFriction;
    desc.layerMask = w.groundLayers;
    w.wheel_ = physics_.AddWheel(rb->body_, desc);
    if (!w.wheel_.IsValid()) return;
    w.owner_ = rb;
    w.pushed_ = desc;
}

// --- stepping ---------------------------------------------------------------------------------

void PhysicsService::PushBeforeStep() {
    const Vec3 gravity = physics_.Gravity();
    for (const auto& ref : rigidbodies_) {
        Rigidbody* rb = ref.Get();
        if (!rb || !rb->body_.IsValid() || !rb->isActiveAndEnabled()) continue;
        const BodyId id = rb->body_;
        // Comes first, as the mass, pose and gravity handling below should meet a body already in
        // its new mode.
        if (rb->isKinematic != rb->pushedKinematic_) {
            physics_.SetKinematic(id, rb->isKinematic);
            rb->pushedKinematic_ = rb->isKinematic;
        }
        // A mass of zero or less is not sent; the body keeps the last valid one.
        if (rb->mass != rb->pushedMass_ && rb->mass > 0) {
            physics_.SetMass(id, rb->mass);
            rb->pushedMass_ = rb->mass;
        }
        if (rb->drag != rb->pushedDrag_) {
            physics_.SetDrag(id, rb->drag);
            rb->pushedDrag_ = rb->drag;
        }
        if (rb->angularDrag != rb->pushedAngularDrag_) {
            physics_.SetAngularDrag(id, rb->angularDrag);
            rb->pushedAngularDrag_ = rb->angularDrag;
        }
        if (rb->centerOfMass != rb->pushedCenter_) {
            physics_.SetCenterOfMass(id, rb->centerOfMass);
            rb->pushedCenter_ = rb->centerOfMass;
        }
        Vec3 p;
        Quat q;
        rb->transform().GetPositionAndRotation(p, q);
        // The last pose is the one WriteBackAfterStep read back, so the simulation's own motion
        // does not count as a move.
        bool moved = PoseMoved(rb->lastPosition_, rb->lastRotation_, p, q);
        // A pose asked for by MovePosition or MoveRotation takes precedence over the transform and
        // is used up here.
        if (rb->hasMove_) {
            p = rb->movePosition_;
            q = rb->moveRotation_;
            moved = true;
            rb->hasMove_ = false;
        }
        if (moved) {
            if (rb->isKinematic)
                physics_.MoveKinematic(id, p, q);
            else
                physics_.SetPose(id, p, q);
            rb->lastPosition_ = p;
            rb->lastRotation_ = q;
        }
        // Cancels gravity for this step. Acceleration mode leaves mass out of it: gravity of (0,
        // -9.81, 0) is met by (0, 9.81, 0) for light and heavy bodies alike.
        if (!rb->useGravity && !rb->isKinematic)
            physics_.AddForce(id, -gravity, ForceMode::Acceleration);
    }
    for (const auto& ref : statics_) {
        Collider* c = ref.Get();
        if (!c || !c->ownBody_.IsValid()) continue;
        Entry* e = EntryOf(c->ownBody_);
        // Most static colliders stay still, so the watch is asked first and the pose is read only
        // after a change.
        if (!e || !e->soloPose.Changed(c->transform())) continue;
        e->soloPose.Take(c->transform());
        Vec3 p;
        Quat q;
        c->transform().GetPositionAndRotation(p, q);
        // The last pose is updated only when it is sent, so small moves add up: with steps of
        // 0.00004 units, the third passes the limit of 0.0001 and is pushed.
        if (PoseMoved(c->lastPosition_, c->lastRotation_, p, q)) {
            physics_.SetPose(c->ownBody_, p, q);
            c->lastPosition_ = p;
            c->lastRotation_ = q;
        }
    }
    for (const auto& ref : wheels_) {
        WheelCollider* w = ref.Get();
        if (!w || !w->wheel_.IsValid()) continue;
        WheelDesc& d = w->pushed_;
        if (d.radius != w->radius || d.mass != w->mass ||
            d.suspensionDistance != w->suspensionDistance ||
            d.spring != w->suspensionSpring.spring || d.damper != w->suspensionSpring.damper ||
            d.targetPosition != w->suspensionSpring.targetPosition) {
            d.radius = w->radius;
            d.mass = w->mass;
            d.suspensionDistance = w->suspensionDistance;
            d.spring = w->suspensionSpring.spring;
            d.damper = w->suspensionSpring.damper;
            d.targetPosition = w->suspensionSpring.targetPosition;
            // The curves go along with the new description; copying them here also keeps the tests
            // below from sending them a second time.
            d.forwardFriction = w->forwardFriction;
            d.sidewaysFriction = w->sidewaysFriction;
            physics_.SetWheelDesc(w->wheel_, d);
        }
        PhysicsWorld::WheelControls controls;
        controls.motorTorque = w->motorTorque;
        // A negative brake torque counts as no brake.
        controls.brakeTorque = std::max(0.0f, w->brakeTorque);
        controls.steerAngle = w->steerAngle;
        // A curve is checked (and logged when out of range) only when it changed.
        if (d.forwardFriction != w->forwardFriction) {
            d.forwardFriction = w->forwardFriction;
            // Points into the component's pushed_ copy, which outlives this local struct.
            controls.forwardFriction = &d.forwardFriction;
        }
        if (d.sidewaysFriction != w->sidewaysFriction) {
            d.sidewaysFriction = w->sidewaysFriction;
            controls.sidewaysFriction = &d.sidewaysFriction;
        }
        physics_.SetWheelControls(w->wheel_, controls);
    }
}

void PhysicsService::WriteBackAfterStep() {
    for (const auto& ref : rigidbodies_) {
        Rigidbody* rb = ref.Get();
        if (!rb || !rb->body_.IsValid() || !rb->isActiveAndEnabled()) continue;
        Transform& t = rb->transform();
        t.SetPosition(physics_.GetPosition(rb->body_));
        t.SetRotation(physics_.GetRotation(rb->body_));
        // Read back from the transform and not from the world, so that any rounding on the way
        // through the parents is not mistaken for a move at the next step.
        rb->lastPosition_ = t.position();
        rb->lastRotation_ = t.rotation();
    }
}

void PhysicsService::Step(float dt) {
    dirty_ = true;  // cheap when nothing is pending; catches colliders moved under bodies
    Sync();
    PushBeforeStep();
    physics_.Step(dt);
    WriteBackAfterStep();
    // Comes last, so callbacks see transforms that match the finished step. Changes they make are
    // picked up by the next Sync.
    DispatchEvents();
}

}  // namespace seabed
