#pragma once
// What is drawn: meshes with a material, and 3D text labels that face the camera.
#include <memory>
#include <string>

#include "platform/component.hpp"
#include "platform/material.hpp"
#include "platform/mesh.hpp"
#include "platform/type_info.hpp"
#include "platform/types.hpp"

namespace seabed {

class MeshRenderer final : public Component {
public:
    // A built-in shape ("cube", "sphere", "cylinder", "quad", "plane") or empty when a
    // generator component supplies `mesh`.
    std::string shape;
    Ref<Material> material;
    Color color{1, 1, 1, 1};  // multiplied with the material's colour
    std::shared_ptr<Mesh> mesh;

    template <class V>
    void Reflect(V& v) {
        v.field("shape", shape);
        v.field("material", material);
        v.field("color", color);
    }
};

class TextMesh final : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    float characterSize = 1;

    Value Brief() const {
        return Value::Record({{"text", text}, {"active", isActiveAndEnabled()}});
    }
    template <class V>
    void Reflect(V& v) {
        v.field("text", text);
        v.field("color", color);
        v.field("characterSize", characterSize);
    }
};

void RegisterRenderingTypes();

}  // namespace seabed
