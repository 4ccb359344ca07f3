// Trigger and contact dispatch: after a step, every event reaches the components of the objects
// on both sides (the collider's object and, when different, its Rigidbody's object).
#include <algorithm>

#include "engine/physics_bridge/physics_service.hpp"
#include "platform/game_object.hpp"

namespace seabed {

namespace {

// Components already in the list are skipped, so none is called twice for one event. The list
// holds Refs and not plain pointers because a callback may destroy a component that is still
// waiting for its turn.
void AddTargets(GameObject* object, std::vector<Ref<Component>>& out) {
    if (!object) return;
    for (const auto& c : object->components()) {
        Component* p = c.get();
        if (std::any_of(out.begin(), out.end(),
                        [p](const Ref<Component>& r) { return r.Get() == p; }))
            continue;
        out.emplace_back(p);
    }
}

// Takes a snapshot before any callback runs, so callbacks may add or remove components without
// disturbing the loop. The collider's own object comes first, then the Rigidbody's.
void SideTargets(Collider* c, std::vector<Ref<Component>>& out) {
    out.clear();
    if (!c) return;
    AddTargets(&c->gameObject(), out);
    if (Rigidbody* rb = c->attachedRigidbody(); rb && &rb->gameObject() != &c->gameObject())
        AddTargets(&rb->gameObject(), out);
}

// Events are stated from side A's view. For side B, flip negates the relative velocity and every
// contact normal, so each receiver reads them from its own side.
Collision MakeCollision(Collider* other, const ContactEvent& ev, bool flip) {
    Collision col;
    col.collider = other;
    col.gameObject = other ? &other->gameObject() : nullptr;
    col.rigidbody = other ? other->attachedRigidbody() : nullptr;
    col.relativeVelocity = flip ? -ev.relativeVelocity : ev.relativeVelocity;
    // Keeps the copy below within the fixed array of points.
    col.contactCount = std::clamp(ev.pointCount, 0, ContactEvent::kMaxPoints);
    for (int i = 0; i < col.contactCount; ++i) {
        ContactPoint p = ev.points[static_cast<std::size_t>(i)];
        if (flip) p.normal = -p.normal;
        col.contacts[static_cast<std::size_t>(i)] = p;
    }
    return col;
}

}  // namespace

void PhysicsService::DispatchEvents() {
    for (const TriggerEvent& ev : physics_.TriggerEnters()) {
        Ref<Collider> trigger = ColliderOf(ev.trigger, ev.triggerShape);
        Ref<Collider> other = ColliderOf(ev.other, ev.otherShape);
        // An earlier callback may have removed a body or collider of a later event; that event is
        // dropped.
        if (!trigger || !other) continue;
        SideTargets(trigger.Get(), targets_);
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            Component* c = targets_[i].Get();
            // The other side is tested again for each target, since the callback just before may
            // have destroyed it.
            if (c && other && c->isActiveAndEnabled()) c->OnTriggerEnter(*other);
        }
        // The second side hears of the event only if both colliders outlived the first side's
        // callbacks.
        if (!trigger || !other) continue;
        SideTargets(other.Get(), targets_);
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            Component* c = targets_[i].Get();
            if (c && trigger && c->isActiveAndEnabled()) c->OnTriggerEnter(*trigger);
        }
    }
    for (const ContactEvent& ev : physics_.Contacts()) {
        Ref<Collider> a = ColliderOf(ev.bodyA, ev.shapeA);
        Ref<Collider> b = ColliderOf(ev.bodyB, ev.shapeB);
        if (!a || !b) continue;
        // Every phase other than Begin is reported as staying in contact.
        const bool begin = ev.phase == ContactPhase::Begin;
        // One Collision is built per side and shared by all of that side's targets.
        const Collision forA = MakeCollision(b.Get(), ev, false);
        SideTargets(a.Get(), targets_);
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            Component* c = targets_[i].Get();
            if (!c || !b || !c->isActiveAndEnabled()) continue;
            if (begin)
                c->OnCollisionEnter(forA);
            else
                c->OnCollisionStay(forA);
        }
        // Checked before MakeCollision reads from a, which side A's own callbacks may have
        // destroyed.
        if (!a || !b) continue;
        const Collision forB = MakeCollision(a.Get(), ev, true);
        SideTargets(b.Get(), targets_);
        for (std::size_t i = 0; i < targets_.size(); ++i) {
            Component* c = targets_[i].Get();
            if (!c || !a || !c->isActiveAndEnabled()) continue;
            if (begin)
                c->OnCollisionEnter(forB);
            else
                c->OnCollisionStay(forB);
        }
    }
}

}  // namespace seabed
