#pragma once
// The collision dispatcher of a physics world. It passes over the pair of a solid body and a
// static triangle mesh in the steps where no triangle of the mesh comes near the body and the
// pair holds no contact: the library would walk the pair down to the body's shapes and the
// mesh's tree only to find nothing. A car standing on its wheels meets every sea-floor mesh
// of the circuit that way in every step, its body well clear of the road. What the narrow
// phase finds is the same: the pair is passed over only when the box the library would search
// the mesh's tree with (the body's shapes' box, grown by the mesh's margin) meets no triangle.
//
// Each pair keeps a box of the mesh's space known to hold no triangle, found by searching a
// box reaching where the body is going and cutting it clear of the triangles found: while the
// body's box stays inside it the mesh's tree is not walked at all. Private to the physics
// folder.
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace seabed::physics_detail {

class MeshPairDispatcher final : public btCollisionDispatcher {
public:
    explicit MeshPairDispatcher(btCollisionConfiguration* configuration);

private:
    // A pair's box free of triangles, in the mesh's space. A pair finds its own by the index
    // it keeps in the library's spare pair field (1 + the index; 0 for none yet); the owner's
    // objects tell a stale index from a good one.
    struct FreeSpace {
        const btCollisionObject* mesh = nullptr;
        const btCollisionObject* body = nullptr;
        btVector3 lo{0, 0, 0}, hi{0, 0, 0};  // empty (lo above hi) when the body was near
        btVector3 lastCentre{0, 0, 0};       // of the body's box, when last searched
    };

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    // Whether the pair can be passed over this step, as told above.
    bool Quiet(btBroadphasePair& pair);
    FreeSpace* FreeSpaceOf(btBroadphasePair& pair, const btCollisionObject& mesh,
                           const btCollisionObject& body, bool& fresh);

    btManifoldArray manifolds_;    // reused for every pair
    std::vector<FreeSpace> free_;  // by pair; cleared when it grows past its bound
};

}  // namespace seabed::physics_detail
