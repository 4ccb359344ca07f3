#pragma once
// The look of a track prop or a piece of scenery, built from a few numbers when the object is
// created. What `size`, `seed` and `detail` mean depends on the kind (see Build).
#include "platform/component.hpp"
#include "platform/mesh.hpp"
#include "platform/types.hpp"

namespace seabed {

class PropMesh final : public Component {
public:
    enum class Kind : int {
        Coin = 0,
        NitroCan = 1,
        Hurdle = 2,
        StartGate = 3,
        Rock = 4,
        Coral = 5,
        Kelp = 6,
        Wreck = 7,
        Fish = 8,
        SkyDome = 9,
    };

    Kind kind = Kind::Coin;
    // Coin: radius; NitroCan: height; Hurdle, StartGate: width x by height y; Rock: the three
    // extents; Coral, Kelp: height y; Wreck, Fish: length z; SkyDome: radius x.
    Vec3 size{1, 1, 1};
    Color color{1, 1, 1, 1};
    Color secondaryColor{1, 1, 1, 1};  // hurdle stripes between, gate banner, can band, sky top
    int seed = 1;
    // Rock: roughness in hundredths; Coral: branch levels; Kelp: blades.
    int detail = 0;

    Mesh Build() const;
    void Awake() override;
    int triangles() const;

    template <class V>
    void Reflect(V& v) {
        v.field("kind", kind);
        v.field("size", size);
        v.field("color", color);
        v.field("secondaryColor", secondaryColor);
        v.field("seed", seed);
        v.field("detail", detail);
        v.prop("triangles", &PropMesh::triangles);
    }
};

}  // namespace seabed
