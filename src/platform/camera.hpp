#pragma once
// The camera the renderer draws from; the active one with the lowest depth is the main one.
#include "platform/component.hpp"
#include "platform/types.hpp"

namespace seabed {

class Camera final : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    Color backgroundColor{0.05f, 0.25f, 0.35f, 1};  // also the colour of the fog
    float fogDensity = 0.012f;  // exponential: what is d metres away shows exp(-density * d)

    // The enabled camera on an active object with the lowest depth, or null. Of two at the
    // same depth, the one made first.
    static Camera* Main(World& world);

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Reflect(V& v) {
        v.field("fieldOfView", fieldOfView);
        v.field("nearClipPlane", nearClipPlane);
        v.field("farClipPlane", farClipPlane);
        v.field("depth", depth);
        v.field("backgroundColor", backgroundColor);
        v.field("fogDensity", fogDensity);
    }
};

}  // namespace seabed
