/*
 * A linear search of the sizes met so far decides whether a box copies stored faces or computes
 * them.
 */
#include "engine/physics/box_features.hpp"

namespace seabed::physics_detail {

std::unique_ptr<btBoxShape> BoxFeatures::MakeSolidBox(const btVector3& halfExtents) {
    auto box = std::make_unique<btBoxShape>(halfExtents);
    const btScalar margin = box->getMargin();
    for (Size& s : sizes_) {
        // Compared exactly, so half extents of 0.5 and 0.501 get separate entries.
        if (s.x == halfExtents.x() && s.y == halfExtents.y() && s.z == halfExtents.z() &&
            s.margin == margin) {
            box->setPolyhedralFeatures(*s.faces);  // copied into the box
            return box;
        }
    }
    box->initializePolyhedralFeatures();
    if (const btConvexPolyhedron* faces = box->getConvexPolyhedron()) {
        // Stored as a copy because the box frees its own polyhedron when destroyed.
        sizes_.push_back({halfExtents.x(), halfExtents.y(), halfExtents.z(), margin,
                          std::make_unique<btConvexPolyhedron>(*faces)});
    }
    return box;
}

}  // namespace seabed::physics_detail
