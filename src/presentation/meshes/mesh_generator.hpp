#pragma once
// Shared by the look components: hands a freshly built mesh to the MeshRenderer on the same
// object, so scenes and templates carry only the parameters of a shape.
#include <memory>
#include <string_view>

#include "platform/mesh.hpp"

namespace seabed {

class Component;

namespace meshes {

// Whether `who` should build its mesh at all: a headless world draws nothing, so there only a
// mesh collider on the object, which takes its shape from the drawn mesh, needs one (the race's
// rocks, car bodies and wheels are left unbuilt; a dent or a ghost car finds no mesh and passes).
bool MeshWanted(const Component& who);

// False (logged, naming the object and `who`) when the object has no MeshRenderer.
bool GiveToRenderer(Component& who, std::string_view kind, Mesh mesh);
// The same with a mesh other objects may show too; nobody edits it after.
bool GiveToRenderer(Component& who, std::string_view kind, std::shared_ptr<Mesh> mesh);
// Triangles of the mesh the object's MeshRenderer draws, 0 without one (for the harness).
int RendererTriangles(const Component& who);

}  // namespace meshes
}  // namespace seabed
