/*
 * Awake builds the wheel's mesh from the size and colour fields and gives it to the renderer only
 * when MeshWanted agrees.
 */
#include "presentation/meshes/wheel_mesh.hpp"

#include "presentation/meshes/mesh_generator.hpp"
#include "presentation/meshes/vehicle_mesh.hpp"

namespace seabed {

Mesh WheelMesh::Build() const { return meshes::MakeWheel(radius, width, tyreColor, rimColor); }

void WheelMesh::Awake() {
    if (meshes::MeshWanted(*this)) meshes::GiveToRenderer(*this, "WheelMesh", Build());
}

int WheelMesh::triangles() const { return meshes::RendererTriangles(*this); }

}  // namespace seabed
