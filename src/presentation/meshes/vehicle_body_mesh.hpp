#pragma once
// A vehicle's body (and, for showroom pieces, its wheels) built from its look parameters.
#include "platform/component.hpp"
#include "presentation/meshes/vehicle_mesh.hpp"

namespace seabed {

class VehicleBodyMesh final : public Component {
public:
    meshes::VehicleLook look;
    // Driven cars have wheel objects of their own that turn and steer; parked and showroom
    // cars carry their wheels in the body mesh.
    bool withWheels = false;

    Mesh Build() const;
    void Awake() override;
    int triangles() const;

    template <class V>
    void Reflect(V& v) {
        v.field("length", look.length);
        v.field("width", look.width);
        v.field("height", look.height);
        v.field("cabin", look.cabin);
        v.field("noseSlope", look.noseSlope);
        v.field("tailSlope", look.tailSlope);
        v.field("spoiler", look.spoiler);
        v.field("color", look.color);
        v.field("accentColor", look.accentColor);
        v.field("wheelRadius", look.wheelRadius);
        v.field("wheelWidth", look.wheelWidth);
        v.field("withWheels", withWheels);
        v.prop("triangles", &VehicleBodyMesh::triangles);
    }
};

}  // namespace seabed
