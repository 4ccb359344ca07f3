#pragma once
// The shapes a MeshRenderer can name instead of carrying its own mesh: unit-sized, centred on
// the object's origin, built once on first use.
#include <memory>
#include <string_view>

#include "platform/mesh.hpp"

namespace seabed {

class BuiltinMeshes {
public:
    BuiltinMeshes();
    ~BuiltinMeshes();
    // "cube" (side 1), "sphere" (diameter 1), "cylinder" (diameter 1, height 2 along y, as the
    // physics capsule of the same name), "quad" (1 x 1 facing -z), "plane" (10 x 10 facing up);
    // null for any other name.
    const Mesh* Find(std::string_view shape);

private:
    std::unique_ptr<Mesh> cube_, sphere_, cylinder_, quad_, plane_;
};

}  // namespace seabed
