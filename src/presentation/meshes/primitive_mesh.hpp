#pragma once
// A basic solid built from its size when the object is created.
#include "platform/component.hpp"
#include "platform/mesh.hpp"
#include "platform/types.hpp"

namespace seabed {

class PrimitiveMesh final : public Component {
public:
    enum class Kind : int { Box = 0, Sphere = 1, Cylinder = 2, Capsule = 3, Plane = 4 };

    Kind kind = Kind::Box;
    // Box: the three sides; Sphere: diameter x; Cylinder and Capsule: diameter x, height y;
    // Plane: x by z.
    Vec3 size{1, 1, 1};
    int segments = 16;
    Color color{1, 1, 1, 1};

    Mesh Build() const;
    void Awake() override;
    int triangles() const;

    template <class V>
    void Reflect(V& v) {
        v.field("kind", kind);
        v.field("size", size);
        v.field("segments", segments);
        v.field("color", color);
        v.prop("triangles", &PrimitiveMesh::triangles);
    }
};

}  // namespace seabed
