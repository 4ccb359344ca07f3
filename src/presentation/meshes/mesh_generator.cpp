/*
 * Decides whether a component needs a mesh and hands the built mesh to the MeshRenderer on the
 * same object.
 */
#include "presentation/meshes/mesh_generator.hpp"

#include <string>

#include "platform/app.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/physics.hpp"
#include "platform/rendering.hpp"
#include "platform/world.hpp"

namespace seabed::meshes {

bool MeshWanted(const Component& who) {
    return !who.world().app().headless || who.GetComponent<MeshCollider>();
}

// Marks the mesh changed while it is still the sole owner, then wraps it and passes it to the
// shared overload, which does not mark it.
bool GiveToRenderer(Component& who, std::string_view kind, Mesh mesh) {
    mesh.MarkChanged();
    return GiveToRenderer(who, kind, std::make_shared<Mesh>(std::move(mesh)));
}

// Without a renderer the object is left as it was, and the caller's reference to the mesh is
// simply dropped.
bool GiveToRenderer(Component& who, std::string_view kind, std::shared_ptr<Mesh> mesh) {
    auto* renderer = who.gameObject().GetComponent<MeshRenderer>();
    if (!renderer) {
        log::Error("{} on '{}': no MeshRenderer to give the mesh to", kind, who.gameObject().name);
        return false;
    }
    renderer->shape.clear();  // the generated mesh replaces any built-in shape
    renderer->mesh = std::move(mesh);
    return true;
}

// A renderer that holds no mesh also counts as 0.
int RendererTriangles(const Component& who) {
    const auto* renderer = who.gameObject().GetComponent<MeshRenderer>();
    return renderer && renderer->mesh ? static_cast<int>(renderer->mesh->indices.size() / 3) : 0;
}

}  // namespace seabed::meshes
