#pragma once
// The collision dispatcher of a physics world. It passes over the pair of a solid body and a
// static triangle mesh in the steps where no triangle of the mesh comes near the body and the
// pair holds no contact: the library would walk the pair down to the body's shapes and the
// mesh's tree only to find nothing. A car standing on its wheels meets every sea-floor mesh
// of the circuit that way in every step, its body well clear of the road. What the narrow
// phase finds is the same: the pair is passed over only when the box the library would search
// the mesh's tree with (the body's shapes' box, grown by the mesh's margin) lies inside one
// that meets no triangle. Private to the physics folder.
#include <btBulletDynamicsCommon.h>

namespace seabed::physics_detail {

class MeshPairDispatcher final : public btCollisionDispatcher {
public:
    explicit MeshPairDispatcher(btCollisionConfiguration* configuration);

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    // Whether the pair can be passed over this step, as told above.
    bool Quiet(const btBroadphasePair& pair);

    btManifoldArray manifolds_;  // reused for every pair
};

}  // namespace seabed::physics_detail
