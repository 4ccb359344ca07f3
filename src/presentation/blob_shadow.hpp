#pragma once
// A soft dark patch on the ground under its parent (a car, a coin, a nitro can), so things sit
// on the sea floor instead of floating over it. It lives on a child object that draws the
// patch (a flat plane with the "blob" texture) and moves that child to where a ray straight down
// from the parent meets the ground, tilted to the ground and turned with the parent, fading as
// the parent rises. The low quality level draws none; a headless world places none.
#include "platform/component.hpp"

namespace seabed {

class MeshRenderer;

class BlobShadow final : public Component {
public:
    // Where the ray starts, above the parent's origin: below the parent's own colliders.
    float rayStart = 0;
    float maxHeight = 8;     // metres of ray; higher than this the patch is gone
    float lift = 0.03f;      // above the ground, against flicker
    float opacity = 1;       // of the patch at ground level
    bool everyFrame = true;  // false for things that never move: placed once

    void Start() override;
    void LateUpdate() override;

    template <class V>
    void Reflect(V& v) {
        v.field("rayStart", rayStart);
        v.field("maxHeight", maxHeight);
        v.field("lift", lift);
        v.field("opacity", opacity);
        v.field("everyFrame", everyFrame);
    }

private:
    void Place();

    MeshRenderer* renderer_ = nullptr;
    bool placed_ = false;
};

}  // namespace seabed
