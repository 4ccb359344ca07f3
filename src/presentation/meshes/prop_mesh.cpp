#include "presentation/meshes/prop_mesh.hpp"

#include "presentation/meshes/ambient_meshes.hpp"
#include "presentation/meshes/mesh_generator.hpp"
#include "presentation/meshes/mesh_ops.hpp"
#include "presentation/meshes/pickup_meshes.hpp"
#include "presentation/meshes/primitives.hpp"
#include "presentation/meshes/seafloor_meshes.hpp"
#include "presentation/meshes/track_meshes.hpp"

namespace seabed {

Mesh PropMesh::Build() const {
    switch (kind) {
        case Kind::Coin:
            return meshes::MakeCoin(size.x, color);
        case Kind::NitroCan:
            return meshes::MakeNitroCan(size.y, color, secondaryColor);
        case Kind::Hurdle:
            return meshes::MakeHurdle(size.x, size.y, color, secondaryColor);
        case Kind::StartGate:
            return meshes::MakeStartGate(size.x, size.y, color, secondaryColor);
        case Kind::Rock:
            return meshes::MakeRock(size, seed,
                                    detail > 0 ? static_cast<float>(detail) / 100.0f : 0.3f, color);
        case Kind::Coral:
            return meshes::MakeCoral(size.y, seed, detail > 0 ? detail : 3, color);
        case Kind::Kelp:
            return meshes::MakeKelp(size.y, detail > 0 ? detail : 5, seed, color);
        case Kind::Wreck:
            return meshes::MakeWreck(size.z, seed, color);
        case Kind::Fish:
            return meshes::MakeFish(size.z, color);
        case Kind::SkyDome:
            return meshes::MakeSkyDome(size.x, color, secondaryColor);
    }
    return meshes::MakeBox(size, meshes::ToVec4(color));  // an unknown kind from content
}

void PropMesh::Awake() { meshes::GiveToRenderer(*this, "PropMesh", Build()); }

int PropMesh::triangles() const { return meshes::RendererTriangles(*this); }

}  // namespace seabed
