#pragma once
// The small ad-loading overlay: removes its object 0.3 s of real time after each time it is
// shown, so neither a pause nor anything else on screen can leave it standing.
#include "platform/component.hpp"

namespace seabed {

class DestroyAdsLoadPannel final : public Component {
public:
    static constexpr float kLifetime = 0.3f;

    void OnEnable() override;

    template <class V>
    void Reflect(V&) {}

private:
    Routine DestroyLater();
};

}  // namespace seabed
