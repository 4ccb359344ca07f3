#pragma once
// The face data of solid boxes, worked out once for each size of box. Private to the physics
// folder.
//
// Face data lets a box landing flat get a whole face of contacts in one step instead of one
// corner point that tips it over. Working it out takes a convex hull of the corners (about a
// million instructions a box); a race's cars and gates come in a couple of sizes, so every
// further box of a size gets a copy of the first one's, the same faces in the same order.
#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace seabed::physics_detail {

class BoxFeatures {
public:
    // A box of these half extents, with face data.
    std::unique_ptr<btBoxShape> MakeSolidBox(const btVector3& halfExtents);

private:
    struct Size {
        btScalar x, y, z, margin;
        std::unique_ptr<btConvexPolyhedron> faces;
    };
    std::vector<Size> sizes_;
};

}  // namespace seabed::physics_detail
