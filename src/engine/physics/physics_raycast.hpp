#pragma once
// Ray casts against the world with the game's filtering: layer masks per shape, triggers only on
// request, and one body left out (a wheel never stands on its own car). Private to the physics
// folder.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/body_store.hpp"
#include "platform/physics_types.hpp"

namespace seabed::physics_detail {

struct RayFilter {
    std::uint32_t layerMask = kAllLayers;
    bool hitTriggers = false;
    std::uint32_t ignoreSlot = kInvalidPhysicsIndex;
    const btCollisionObject* ignoreObject = nullptr;
};

struct RayResult {
    RaycastHit hit;
    const btCollisionObject* object = nullptr;
};

// Whether the filter lets a ray hit the object at all (its shapes' own layers aside).
bool RayMayHit(const BodyStore& store, const RayFilter& filter, const btCollisionObject& object);

// The ray from `from` to `to` against one object alone, the caller having asked RayMayHit.
// A hit nearer than `closest` (a fraction of the ray) fills `out` and moves `closest` to it.
bool CastRayAt(const BodyStore& store, const btCollisionObject& object, const btVector3& from,
               const btVector3& to, const RayFilter& filter, btScalar& closest, RayResult& out);

// `direction` must be of unit length.
bool CastRay(const btCollisionWorld& world, const BodyStore& store, const btVector3& from,
             const btVector3& direction, float maxDistance, const RayFilter& filter,
             RayResult& out);

// One hit per shape, nearest first.
void CastRayAll(const btCollisionWorld& world, const BodyStore& store, const btVector3& from,
                const btVector3& direction, float maxDistance, const RayFilter& filter,
                std::vector<RaycastHit>& out);

}  // namespace seabed::physics_detail
