/*
 * Builds a vehicle's mesh from its look, with or without wheels, and gives the renderer a separate
 * copy per component when one is wanted.
 */
#include "presentation/meshes/vehicle_body_mesh.hpp"

#include "presentation/meshes/mesh_generator.hpp"

namespace seabed {

Mesh VehicleBodyMesh::Build() const {
    return withWheels ? meshes::MakeVehicle(look) : meshes::MakeVehicleBody(look);
}

void VehicleBodyMesh::Awake() {
    if (meshes::MeshWanted(*this)) meshes::GiveToRenderer(*this, "VehicleBodyMesh", Build());
}

int VehicleBodyMesh::triangles() const { return meshes::RendererTriangles(*this); }

}  // namespace seabed
