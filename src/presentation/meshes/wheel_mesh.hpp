/*
 * Holds the dimensions and colours a wheel is generated from and reflects them, with the triangle
 * count as a computed property. Values have to be in place before Awake, which is when the mesh is
 * built.
 */
#pragma once
// A tyre with its rim, axle along the object's x.
#include "platform/component.hpp"
#include "platform/mesh.hpp"
#include "platform/types.hpp"

namespace seabed {

class WheelMesh final : public Component {
public:
    float radius = 0.35f;
    float width = 0.26f;
    Color tyreColor{0.08f, 0.08f, 0.09f, 1};
    Color rimColor{0.75f, 0.77f, 0.8f, 1};

    Mesh Build() const;
    void Awake() override;
    int triangles() const;

    template <class V>
    void Reflect(V& v) {
        v.field("radius", radius);
        v.field("width", width);
        v.field("tyreColor", tyreColor);
        v.field("rimColor", rimColor);
        v.prop("triangles", &WheelMesh::triangles);
    }
};

}  // namespace seabed
