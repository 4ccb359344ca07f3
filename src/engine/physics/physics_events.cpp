/*
 * Turns the contact manifolds of a physics step into two event lists, one for bodies entering
 * triggers and one for solid bodies in contact. Collect sends each live manifold down one of two
 * paths, then CollectTriggers and BuildContacts sort what was gathered, merge duplicates and
 * compare it with what the previous call found. Those kept lists decide what is new, and they must
 * stay sorted because they are searched by bisection. A second Collect over the same manifolds
 * would therefore report no entries and turn Begin into Stay.
 */
#include "engine/physics/physics_events.hpp"

#include <algorithm>

#include "engine/physics/bullet_convert.hpp"

namespace seabed::physics_detail {
namespace {

// Resting contacts hover around zero; points kept a little apart still count as touching.
constexpr btScalar kContactSlop = 0.01f;

// The index takes the high half, so keys sort by index and then by generation: index 2 with
// generation 5 gives 0x0000000200000005.
std::uint64_t Pack(BodyId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

BodyId Unpack(std::uint64_t key) {
    return {static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key)};
}

// Distances are negative when shapes overlap, so a slop of 0 accepts only points that meet or
// penetrate. One such point is enough.
bool Touching(const btPersistentManifold& m, btScalar slop) {
    for (int i = 0; i < m.getNumContacts(); ++i) {
        if (m.getContactPoint(i).getDistance() <= slop) return true;
    }
    return false;
}

bool IsTriggerObject(const btCollisionObject* o) {
    return o->getUserIndex3() == kTriggerObjectMark;
}

// The speed of a point on a turning body is its linear velocity plus spin cross arm: a spin of 2
// about z with the point 3 along x adds 6 along y. A record without a rigid body counts as
// standing still.
btVector3 PreStepVelocity(const BodyRecord& r, const btVector3& point) {
    if (!r.rigid) return btVector3(0, 0, 0);
    return r.preLinear + r.preAngular.cross(point - r.preCenter);
}

}  // namespace

EventCollector::EventCollector() {
    triggers_.reserve(32);
    contacts_.reserve(32);
    currentTriggers_.reserve(64);
    previousTriggers_.reserve(64);
    refs_.reserve(64);
    currentPairs_.reserve(64);
    previousPairs_.reserve(64);
}

void EventCollector::Collect(btDispatcher& dispatcher, const BodyStore& store) {
    // The previous lists are left alone here, as they still hold the last call's result.
    triggers_.clear();
    contacts_.clear();
    currentTriggers_.clear();
    refs_.clear();

    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // The library keeps a manifold while two bounding boxes overlap, even with no contact
        // points in it.
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const BodyRecord* r0 = store.FromObject(o0);
        const BodyRecord* r1 = store.FromObject(o1);
        if (!r0 || !r1 || r0 == r1) continue;
        const bool t0 = IsTriggerObject(o0);
        const bool t1 = IsTriggerObject(o1);
        if (t0 || t1) {
            // Two triggers never report each other.
            if (t0 && t1) continue;
            if (!r0->IsMoving() && !r1->IsMoving()) continue;
            const btManifoldPoint& p = m->getContactPoint(0);
            TriggerKey key;
            const btCollisionObject* trigger = t0 ? o0 : o1;
            const btCollisionObject* other = t0 ? o1 : o0;
            key.trigger = Pack(store.IdOf(t0 ? *r0 : *r1));
            key.other = Pack(store.IdOf(t0 ? *r1 : *r0));
            key.shape = trigger->getUserIndex2();
            // m_index0 belongs to the manifold's first body and m_index1 to its second, so the
            // other shape's index is on the side the trigger is not.
            key.otherShape = store.ShapeOf(*other, t0 ? p.m_index1 : p.m_index0);
            if (key.otherShape < 0) continue;  // a trigger-only body has nothing solid
            // Entering takes a real overlap; staying inside only a live manifold, so a shape
            // grazing the boundary does not enter again and again.
            if (!Touching(*m, 0) &&
                !std::binary_search(previousTriggers_.begin(), previousTriggers_.end(), key)) {
                // A key dropped here is also missing from the next call's previous list, so it
                // needs a real overlap to enter again.
                continue;
            }
            currentTriggers_.push_back(key);
            continue;
        }
        if (!Touching(*m, kContactSlop)) continue;
        if (r0->kind != BodyKind::Dynamic && r1->kind != BodyKind::Dynamic) continue;
        PairRef ref;
        const std::uint64_t k0 = Pack(store.IdOf(*r0));
        const std::uint64_t k1 = Pack(store.IdOf(*r1));
        // The smaller key always becomes a, so a pair compares equal between steps whichever way
        // round the library holds it.
        ref.swapped = k1 < k0;
        ref.a = ref.swapped ? k1 : k0;
        ref.b = ref.swapped ? k0 : k1;
        ref.manifold = i;
        refs_.push_back(ref);
    }
    CollectTriggers(store);
    BuildContacts(dispatcher, store);
}

void EventCollector::CollectTriggers(const BodyStore& store) {
    std::sort(currentTriggers_.begin(), currentTriggers_.end());
    // Several manifolds can yield the same key, and unique removes only neighbours, hence the sort
    // first.
    currentTriggers_.erase(
        std::unique(currentTriggers_.begin(), currentTriggers_.end(),
                    [](const TriggerKey& a, const TriggerKey& b) { return a.SameAs(b); }),
        currentTriggers_.end());
    for (const TriggerKey& key : currentTriggers_) {
        if (std::binary_search(previousTriggers_.begin(), previousTriggers_.end(), key)) continue;
        TriggerEvent e;
        e.trigger = Unpack(key.trigger);
        e.triggerShape = key.shape;
        e.other = Unpack(key.other);
        e.otherShape = key.otherShape;
        if (const BodyRecord* r = store.Find(e.trigger)) {
            e.triggerTag = store.ShapeTag(*r, e.triggerShape);
        }
        if (const BodyRecord* r = store.Find(e.other))
            e.otherTag = store.ShapeTag(*r, e.otherShape);
        triggers_.push_back(e);
    }
    std::swap(previousTriggers_, currentTriggers_);
}

void EventCollector::BuildContacts(btDispatcher& dispatcher, const BodyStore& store) {
    // The manifold index breaks ties, so a pair's points are gathered in a definite order.
    std::sort(refs_.begin(), refs_.end(), [](const PairRef& x, const PairRef& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        return x.manifold < y.manifold;
    });
    currentPairs_.clear();
    for (std::size_t i = 0; i < refs_.size();) {
        const Pair pair{refs_[i].a, refs_[i].b};
        ContactEvent e;
        e.bodyA = Unpack(pair.a);
        e.bodyB = Unpack(pair.b);
        e.phase = std::binary_search(previousPairs_.begin(), previousPairs_.end(), pair)
                      ? ContactPhase::Stay
                      : ContactPhase::Begin;
        // Takes the whole run of manifolds for one pair. Once the points are full it still
        // advances i past the rest.
        for (; i < refs_.size() && refs_[i].a == pair.a && refs_[i].b == pair.b; ++i) {
            const btPersistentManifold* m =
                dispatcher.getManifoldByIndexInternal(refs_[i].manifold);
            const btCollisionObject* objectA = refs_[i].swapped ? m->getBody1() : m->getBody0();
            const btCollisionObject* objectB = refs_[i].swapped ? m->getBody0() : m->getBody1();
            for (int p = 0; p < m->getNumContacts() && e.pointCount < ContactEvent::kMaxPoints;
                 ++p) {
                const btManifoldPoint& mp = m->getContactPoint(p);
                if (mp.getDistance() > kContactSlop) continue;
                if (e.pointCount == 0) {
                    e.shapeA =
                        store.ShapeOf(*objectA, refs_[i].swapped ? mp.m_index1 : mp.m_index0);
                    e.shapeB =
                        store.ShapeOf(*objectB, refs_[i].swapped ? mp.m_index0 : mp.m_index1);
                }
                ContactPoint& cp = e.points[static_cast<std::size_t>(e.pointCount++)];
                const btVector3 position =
                    (mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f;
                cp.position = ToGlm(position);
                // The library's normal points from its second body to its first; flipping it for
                // swapped pairs keeps it pointing from bodyB to bodyA.
                cp.normal = ToGlm(refs_[i].swapped ? -mp.m_normalWorldOnB : mp.m_normalWorldOnB);
                cp.separation = static_cast<float>(mp.getDistance());
            }
        }
        if (e.pointCount == 0) continue;
        const BodyRecord* ra = store.Find(e.bodyA);
        const BodyRecord* rb = store.Find(e.bodyB);
        if (ra && rb) {
            const btVector3 at = ToBt(e.points[0].position);
            // Velocity of A as seen from B, so a negative component along the normal means they
            // were closing.
            e.relativeVelocity = ToGlm(PreStepVelocity(*ra, at) - PreStepVelocity(*rb, at));
        }
        contacts_.push_back(e);
        // Pairs arrive in the order of refs_, so this list is already sorted for the next search.
        currentPairs_.push_back(pair);
    }
    std::swap(previousPairs_, currentPairs_);
}

}  // namespace seabed::physics_detail
