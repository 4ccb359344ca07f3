#include "presentation/meshes/prop_mesh.hpp"

#include <array>
#include <map>
#include <memory>
#include <tuple>

#include "presentation/meshes/ambient_meshes.hpp"
#include "presentation/meshes/mesh_generator.hpp"
#include "presentation/meshes/mesh_ops.hpp"
#include "presentation/meshes/pickup_meshes.hpp"
#include "presentation/meshes/primitives.hpp"
#include "presentation/meshes/seafloor_meshes.hpp"
#include "presentation/meshes/track_meshes.hpp"

namespace seabed {
namespace {

// The numbers a prop's mesh is built from.
using PropKey = std::tuple<int, std::array<float, 11>, int, int>;

PropKey KeyOf(const PropMesh& p) {
    const Color& c = p.color;
    const Color& s = p.secondaryColor;
    return {static_cast<int>(p.kind),
            {p.size.x, p.size.y, p.size.z, c.r, c.g, c.b, c.a, s.r, s.g, s.b, s.a},
            p.seed,
            p.detail};
}

// Props built from the same numbers show one mesh, one copy in memory and on the GPU: a
// race's coins, its hurdles. The mesh goes with the last prop that shows it.
std::shared_ptr<Mesh> SharedMesh(const PropMesh& prop) {
    static std::map<PropKey, std::weak_ptr<Mesh>> shown;
    const PropKey key = KeyOf(prop);
    if (auto mesh = shown[key].lock()) return mesh;
    std::erase_if(shown, [](const auto& entry) { return entry.second.expired(); });
    auto mesh = std::make_shared<Mesh>(prop.Build());
    mesh->MarkChanged();
    shown[key] = mesh;
    return mesh;
}

}  // namespace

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

void PropMesh::Awake() {
    if (!meshes::MeshWanted(*this)) return;  // a race's few hundred rocks, corals and kelp
    meshes::GiveToRenderer(*this, "PropMesh", SharedMesh(*this));
}

int PropMesh::triangles() const { return meshes::RendererTriangles(*this); }

}  // namespace seabed
