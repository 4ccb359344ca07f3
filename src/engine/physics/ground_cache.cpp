#include "engine/physics/ground_cache.hpp"

#include <algorithm>

#include "engine/physics/bullet_convert.hpp"

namespace seabed::physics_detail {
namespace {

// The body behind a cached triangle must still be there, unchanged in what it is made of.
bool StillValid(const BodyStore& store, const GroundTriangle& cache, const RayFilter& filter) {
    if (cache.object == nullptr || cache.layerMask != filter.layerMask) return false;
    const BodyRecord* r = store.Find(cache.hit.body);
    if (r == nullptr || !r->enabled || r->slot == filter.ignoreSlot) return false;
    return std::any_of(r->objects.begin(), r->objects.end(),
                       [&](const ShapeObject& so) { return so.object.get() == cache.object; });
}

// The ray against the cached triangle, in the object's space: the crossing of the triangle's
// plane between the ray's ends, inside its three edges (with the small tolerance ray casts
// against meshes use, so a ray along a shared edge still hits).
bool HitCached(const GroundTriangle& cache, const btVector3& from, const btVector3& to,
               RayResult& out) {
    const btTransform& pose = cache.object->getWorldTransform();
    const btVector3 a = pose.invXform(from);
    const btVector3 b = pose.invXform(to);
    const btVector3& v0 = cache.corners[0];
    const btVector3& v1 = cache.corners[1];
    const btVector3& v2 = cache.corners[2];
    btVector3 normal = (v1 - v0).cross(v2 - v0);
    const btScalar plane = v0.dot(normal);
    const btScalar da = normal.dot(a) - plane;
    const btScalar db = normal.dot(b) - plane;
    if (da * db >= 0) return false;
    const btScalar fraction = da / (da - db);
    const btVector3 p = a.lerp(b, fraction);
    const btScalar tolerance = normal.length2() * btScalar(-0.0001);
    if ((v0 - p).cross(v1 - p).dot(normal) < tolerance) return false;
    if ((v1 - p).cross(v2 - p).dot(normal) < tolerance) return false;
    if ((v2 - p).cross(v0 - p).dot(normal) < tolerance) return false;
    normal.normalize();
    if (da <= 0) normal = -normal;  // the side the ray comes from
    out.hit = cache.hit;
    out.hit.point = ToGlm(from.lerp(to, fraction));
    out.hit.normal = ToGlm(pose.getBasis() * normal);
    out.hit.distance = static_cast<float>((to - from).length() * fraction);
    out.object = cache.object;
    return true;
}

void Remember(const BodyStore& store, const RayResult& result, const RayFilter& filter,
              GroundTriangle& cache) {
    cache.object = nullptr;
    const BodyRecord* r = store.FromObject(result.object);
    if (r == nullptr || r->IsMoving() || result.triangleIndex < 0) return;
    const btCollisionShape* shape = result.object->getCollisionShape();
    if (shape == nullptr || shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) return;
    const auto* mesh = static_cast<const btBvhTriangleMeshShape*>(shape)->getMeshInterface();
    const int part = std::max(result.trianglePart, 0);
    if (part >= mesh->getNumSubParts()) return;
    const unsigned char* vertices = nullptr;
    const unsigned char* indices = nullptr;
    int vertexCount = 0, vertexStride = 0, indexStride = 0, faceCount = 0;
    PHY_ScalarType vertexType{}, indexType{};
    mesh->getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride,
                                           &indices, indexStride, faceCount, indexType, part);
    const bool usable = result.triangleIndex < faceCount && indexType == PHY_INTEGER &&
                        (vertexType == PHY_FLOAT || vertexType == PHY_DOUBLE);
    if (usable) {
        const auto* face =
            reinterpret_cast<const int*>(indices + result.triangleIndex * indexStride);
        const btVector3 scale = mesh->getScaling();
        for (int i = 0; i < 3; ++i) {
            const unsigned char* v = vertices + face[i] * vertexStride;
            btVector3 corner;
            if (vertexType == PHY_FLOAT) {
                const auto* f = reinterpret_cast<const float*>(v);
                corner.setValue(f[0], f[1], f[2]);
            } else {
                const auto* d = reinterpret_cast<const double*>(v);
                corner.setValue(btScalar(d[0]), btScalar(d[1]), btScalar(d[2]));
            }
            cache.corners[i] = corner * scale;
        }
        cache.object = result.object;
        cache.hit = result.hit;
        cache.layerMask = filter.layerMask;
    }
    mesh->unLockReadOnlyVertexBase(part);
}

}  // namespace

bool CastWheelRay(const btCollisionWorld& world, const BodyStore& store, const btVector3& from,
                  const btVector3& direction, float maxDistance, const RayFilter& filter,
                  GroundTriangle& cache, RayResult& out) {
    const btVector3 to = from + direction * maxDistance;
    RayResult cached;
    if (StillValid(store, cache, filter) && HitCached(cache, from, to, cached)) {
        RayFilter others = filter;
        others.ignoreObject = cache.object;
        if (CastRay(world, store, from, direction, cached.hit.distance, others, out)) {
            Remember(store, out, filter, cache);
        } else {
            out = cached;
        }
        return true;
    }
    if (!CastRay(world, store, from, direction, maxDistance, filter, out)) {
        cache.object = nullptr;
        return false;
    }
    Remember(store, out, filter, cache);
    return true;
}

}  // namespace seabed::physics_detail
