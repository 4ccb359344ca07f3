#pragma once
// Lights: one directional light for the scene, point lights for brake, reverse and police lights.
#include "platform/component.hpp"
#include "platform/types.hpp"

namespace seabed {

enum class LightType { Directional, Point, Spot };

class Light final : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;

    template <class V>
    void Reflect(V& v) {
        v.field("lightType", type);  // "type" is taken by the component name in content
        v.field("color", color);
        v.field("intensity", intensity);
        v.field("range", range);
        v.field("spotAngle", spotAngle);
    }
};

}  // namespace seabed
