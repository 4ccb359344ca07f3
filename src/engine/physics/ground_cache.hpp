#pragma once
// The triangle a wheel last stood on. The next step's suspension ray is first tested against
// that one triangle instead of walking down the bounding-volume tree of the sea floor; a ray
// cast that leaves the cached mesh out and ends at the cached hit still finds anything nearer
// (another car, a box, a second ground mesh). Only triangles of static meshes are kept. Private
// to the physics folder.
#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "engine/physics/body_store.hpp"
#include "engine/physics/physics_raycast.hpp"

namespace seabed::physics_detail {

struct GroundTriangle {
    const btCollisionObject* object = nullptr;  // null: nothing cached
    RaycastHit hit;                             // body, shape and tag of the last hit
    std::uint32_t layerMask = 0;                // of the ray that found it
    btVector3 corners[3];                       // in the object's space
};

// CastRay for a wheel's suspension ray, answered from `cache` where it can and refreshing it.
bool CastWheelRay(const btCollisionWorld& world, const BodyStore& store, const btVector3& from,
                  const btVector3& direction, float maxDistance, const RayFilter& filter,
                  GroundTriangle& cache, RayResult& out);

}  // namespace seabed::physics_detail
