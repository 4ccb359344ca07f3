#pragma once
// What a wheel's suspension ray can stand on near where it last was: the triangles of the
// static meshes and the other static solids inside a box around its last ray, stretched the
// way the wheel is going. While the next
// rays stay inside the box they are tested against those few triangles and solids, and against
// the moving bodies whose boxes they cross, instead of walking the world's broadphase and the
// bounding-volume tree of every sea-floor mesh; the answer is the same nearest hit a ray cast
// through the world gives. Any change to the static solids (one added, removed, moved or
// switched off) renews every wheel's box. Private to the physics folder.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/body_store.hpp"
#include "engine/physics/physics_raycast.hpp"

namespace seabed::physics_detail {

// One wheel's static surroundings. Its lists keep their capacity, so renewing allocates nothing
// once a wheel has been around.
struct WheelGround {
    struct Triangle {
        btVector3 corners[3];  // in the mesh's own space
        btVector3 normal;      // not normalised: (b - a) x (c - a), as ray casts use it
        btScalar plane = 0;    // corners[0] . normal
        // Its bounds, widened past the edge tolerance of the hit test: a ray whose bounds miss
        // them cannot hit the triangle, and most of a wheel's triangles are passed over so.
        btVector3 lo, hi;
        // Seen from above (the mesh's x and z), each edge's inward unit normal, and how far
        // past an edge a point may stand and still be hit, widened like the bounds. Zero
        // normals for a steep triangle, whose outline from above says little.
        float edgeX[3] = {0, 0, 0}, edgeZ[3] = {0, 0, 0};
        float edgeSlack = 0;
    };
    // The triangles of one static mesh inside the box.
    struct MeshPart {
        const btCollisionObject* object = nullptr;
        btTransform worldToMesh;
        bool inWorldSpace = false;  // the mesh stands where the world's axes do
        RaycastHit hit;             // body, shape and tag of the mesh
        std::uint32_t first = 0, count = 0;
    };

    std::uint64_t staticsVersion = 0;  // of the store when gathered; 0: nothing gathered
    std::uint32_t layerMask = 0;
    std::uint32_t ignoreSlot = 0;
    btVector3 boxMin{0, 0, 0}, boxMax{0, 0, 0};
    // Where the last ray started, for the way the wheel is going; valid once a ray was cast.
    btVector3 lastFrom{0, 0, 0};
    bool hasLastFrom = false;
    std::vector<MeshPart> meshes;
    std::vector<Triangle> triangles;
    // Other static solids (boxes, spheres) and meshes too dense here to copy: asked one by one.
    std::vector<const btCollisionObject*> solids;
};

// The moving solid bodies' boxes, taken once per step for every wheel's ray.
class GroundRays {
public:
    GroundRays(btCollisionWorld& world, const BodyStore& store);

    // Before the wheels of a step cast: the moving bodies have their poses for it.
    void TakeMovingBoxes();
    // Before a vehicle's wheels cast: picks out the other moving bodies near it, so its rays
    // are tested against those few (any ray near the vehicle's box that does not ignore it is
    // still tested against them all).
    void NearVehicle(std::uint32_t slot);

    // The nearest hit of the suspension ray on a solid shape, as CastRay through the world
    // would find it; `ground` is the wheel's own, renewed here when the ray has left it.
    bool Cast(const btVector3& from, const btVector3& direction, float maxDistance,
              const RayFilter& filter, WheelGround& ground, RayResult& out);

    // A static mesh's triangles as the ray test takes them, made the first time a wheel's box
    // takes them in and copied from here after: the cars of a race follow each other over the
    // same triangles, each wheel renewing its box a few times a second.
    struct MeshTriangles {
        std::vector<std::uint32_t> made;  // by triangle index: 1 + its place in `triangles`, or 0
        std::vector<WheelGround::Triangle> triangles;
    };
    // The made triangles of a mesh shape; all are dropped when the static solids change, as a
    // shape may then be gone and another made at its address.
    MeshTriangles& TrianglesOf(const btCollisionShape* mesh);

private:
    struct MovingBox {
        const btCollisionObject* object = nullptr;
        std::uint32_t slot = 0;
        std::uint32_t solidLayers = 0;
        btVector3 min, max;
    };

    void Gather(const btVector3& from, const btVector3& to, const btVector3& ahead,
                const RayFilter& filter, WheelGround& ground);

    btCollisionWorld& world_;
    const BodyStore& store_;
    std::vector<MovingBox> moving_;
    std::vector<MovingBox> near_;  // those near the vehicle in `nearSlot_`, within `nearLo_/Hi_`
    std::uint32_t nearSlot_ = 0;
    bool hasNear_ = false;
    btVector3 nearLo_{0, 0, 0}, nearHi_{0, 0, 0};
    std::unordered_map<const btCollisionShape*, MeshTriangles> made_;
    std::uint64_t madeVersion_ = 0;  // the statics version `made_` belongs to
};

}  // namespace seabed::physics_detail
