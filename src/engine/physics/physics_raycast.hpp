#pragma once
// Ray casts against the world with the game's filtering: layer masks per shape, triggers only on
// request, and one body left out (a wheel never stands on its own car). Private to the physics
// folder.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/body_store.hpp"
#include "engine/physics/physics_types.hpp"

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
    // The triangle hit on a triangle mesh (-1 on other shapes).
    int trianglePart = -1;
    int triangleIndex = -1;
};

// `direction` must be of unit length.
bool CastRay(const btCollisionWorld& world, const BodyStore& store, const btVector3& from,
             const btVector3& direction, float maxDistance, const RayFilter& filter,
             RayResult& out);

// One hit per shape, nearest first.
void CastRayAll(const btCollisionWorld& world, const BodyStore& store, const btVector3& from,
                const btVector3& direction, float maxDistance, const RayFilter& filter,
                std::vector<RaycastHit>& out);

}  // namespace seabed::physics_detail
