/*
 * Turns a component's kind, size, segment count and colour into one mesh on Awake and passes it to
 * the object's renderer.
 */
#include "presentation/meshes/primitive_mesh.hpp"

#include "presentation/meshes/mesh_generator.hpp"
#include "presentation/meshes/mesh_ops.hpp"
#include "presentation/meshes/primitives.hpp"

namespace seabed {

Mesh PrimitiveMesh::Build() const {
    const glm::vec4 c = meshes::ToVec4(color);
    switch (kind) {
        case Kind::Sphere:
            // Half the segments serve as rings; the builder raises counts that are too low, so 1
            // segment becomes 3 and its 0 rings become 2.
            return meshes::MakeSphere(size.x * 0.5f, segments, segments / 2, c);
        case Kind::Cylinder:
            return meshes::MakeCylinder(size.x * 0.5f, size.y, segments, true, c);
        case Kind::Capsule:
            return meshes::MakeCapsule(size.x * 0.5f, size.y, segments, segments / 2, c);
        case Kind::Plane:
            return meshes::MakePlane({size.x, size.z}, segments, c);
        case Kind::Box:
        // A `kind` outside the enum's values also gives a box.
        default:
            return meshes::MakeBox(size, c);
    }
}

// Fields changed afterwards do not rebuild the mesh here.
void PrimitiveMesh::Awake() {
    if (meshes::MeshWanted(*this)) meshes::GiveToRenderer(*this, "PrimitiveMesh", Build());
}

int PrimitiveMesh::triangles() const { return meshes::RendererTriangles(*this); }

}  // namespace seabed
