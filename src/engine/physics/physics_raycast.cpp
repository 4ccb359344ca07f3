/*
 * Casts rays through Bullet and turns its raw reports into the game's hits, filtering in two
 * stages. RayMayHit turns away whole objects before their shapes are tested, then Accept finds
 * which shape of the body was struck and checks that shape's own layer and trigger flag.
 * ClosestRay keeps the nearest accepted hit and shortens the ray as it goes, while AllRay gathers
 * hits along the full length. Both hold references to the store and the filter, so they must not
 * outlive the cast that made them.
 */
#include "engine/physics/physics_raycast.hpp"

#include <algorithm>

#include "engine/physics/bullet_convert.hpp"

namespace seabed::physics_detail {
namespace {

// Shared filtering; subclasses decide what to keep.
class FilteredRay : public btCollisionWorld::RayResultCallback {
public:
    FilteredRay(const BodyStore& store, const RayFilter& filter, const btVector3& from,
                const btVector3& to)
        : store_(store), filter_(filter), from_(from), to_(to) {}

    // Replaces Bullet's own group and mask test, so those bits play no part in a world cast.
    // rayTestSingle does not consult it, which is why CastRayAt leaves the question to its caller.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return RayMayHit(store_, filter_,
                         *static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

protected:
    // Fills `hit` and returns true when the reported shape passes the filter.
    bool Accept(const btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace,
                RaycastHit& hit) const {
        const btCollisionObject* object = result.m_collisionObject;
        const BodyRecord* r = store_.FromObject(object);
        if (!r) return false;
        // For a convex child of a compound Bullet puts the child index in m_triangleIndex, for a
        // mesh the triangle number. A lone convex shape brings no info and gives -1.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        const int shape = store_.ShapeOf(*object, child);
        if (shape < 0) return false;
        const ShapeInfo& info = r->shapes[static_cast<std::size_t>(shape)];
        // The object may have passed RayMayHit on the layer of another of its shapes, so the one
        // struck is tested again.
        if ((info.layerBit & filter_.layerMask) == 0) return false;
        if (info.isTrigger && !filter_.hitTriggers) return false;
        // Only the rotation is applied to a local normal, since a direction must not pick up the
        // object's position.
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.length2() > 0) normal.normalize();
        const btVector3 point = from_.lerp(to_, result.m_hitFraction);
        hit.point = ToGlm(point);
        hit.normal = ToGlm(normal);
        // A fraction of 0.25 on a 40-unit ray gives a distance of 10.
        hit.distance = static_cast<float>((to_ - from_).length() * result.m_hitFraction);
        hit.body = store_.IdOf(*r);
        hit.shape = shape;
        hit.tag = store_.ShapeTag(*r, shape);
        return true;
    }

    const BodyStore& store_;
    const RayFilter& filter_;
    btVector3 from_;
    btVector3 to_;
};

class ClosestRay final : public FilteredRay {
public:
    using FilteredRay::FilteredRay;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        RaycastHit hit;
        // A rejected hit returns the old fraction, so a filtered shape does not hide what lies
        // behind it.
        if (!Accept(result, normalInWorldSpace, hit)) return m_closestHitFraction;
        // Bullet reads this fraction to skip whatever lies farther along the ray.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        best.hit = hit;
        best.object = result.m_collisionObject;
        return result.m_hitFraction;
    }

    RayResult best;
};

class AllRay final : public FilteredRay {
public:
    AllRay(const BodyStore& store, const RayFilter& filter, const btVector3& from,
           const btVector3& to, std::vector<RaycastHit>& out)
        : FilteredRay(store, filter, from, to), out_(out) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        RaycastHit hit;
        if (!Accept(result, normalInWorldSpace, hit)) return m_closestHitFraction;
        m_collisionObject = result.m_collisionObject;
        // A mesh can report several triangles for one ray. Hits on one shape at 12, 7 and 9 leave
        // a single entry at 7.
        for (RaycastHit& existing : out_) {
            if (existing.body == hit.body && existing.shape == hit.shape) {
                if (hit.distance < existing.distance) existing = hit;
                return m_closestHitFraction;
            }
        }
        out_.push_back(hit);
        // The fraction is never lowered, so shapes behind this one are still reported.
        return m_closestHitFraction;
    }

private:
    std::vector<RaycastHit>& out_;
};

}  // namespace

bool RayMayHit(const BodyStore& store, const RayFilter& filter, const btCollisionObject& object) {
    if (&object == filter.ignoreObject) return false;
    const BodyRecord* r = store.FromObject(&object);
    if (!r || r->slot == filter.ignoreSlot) return false;
    if (object.getUserIndex3() == kTriggerObjectMark) {
        return filter.hitTriggers && (r->triggerLayers & filter.layerMask) != 0;
    }
    return (r->solidLayers & filter.layerMask) != 0;
}

bool CastRayAt(const BodyStore& store, const btCollisionObject& object, const btVector3& from,
               const btVector3& to, const RayFilter& filter, btScalar& closest, RayResult& out) {
    ClosestRay ray(store, filter, from, to);
    // Starting from the caller's fraction lets several calls share one nearest hit: after a hit at
    // 0.4, the next object must be struck before 0.4. On a miss both `closest` and `out` stay as
    // they were.
    ray.m_closestHitFraction = closest;
    btTransform fromPose = btTransform::getIdentity();
    btTransform toPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    // The library takes the object as mutable; a ray test only reads it.
    btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(&object),
                                    object.getCollisionShape(), object.getWorldTransform(), ray);
    if (!ray.best.object) return false;
    closest = ray.m_closestHitFraction;
    out = ray.best;
    return true;
}

bool CastRay(const btCollisionWorld& world, const BodyStore& store, const btVector3& from,
             const btVector3& direction, float maxDistance, const RayFilter& filter,
             RayResult& out) {
    const btVector3 to = from + direction * maxDistance;
    ClosestRay ray(store, filter, from, to);
    world.rayTest(from, to, ray);
    if (!ray.best.object) return false;
    out = ray.best;
    return true;
}

void CastRayAll(const btCollisionWorld& world, const BodyStore& store, const btVector3& from,
                const btVector3& direction, float maxDistance, const RayFilter& filter,
                std::vector<RaycastHit>& out) {
    // AllRay looks for duplicates in this vector, so hits left from an earlier cast would swallow
    // new ones.
    out.clear();
    const btVector3 to = from + direction * maxDistance;
    AllRay ray(store, filter, from, to, out);
    world.rayTest(from, to, ray);
    // Bullet reports objects in the order its tree is walked, not by distance.
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace seabed::physics_detail
