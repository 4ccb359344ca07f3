#pragma once
// Shows the simulated networks' banners on screen: one placeholder strip per network, kept in
// step with what the network says is visible, at its anchor and size.
#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace seabed {

class UiRect;

class AdBannerDisplay final : public Component {
public:
    void Awake() override;
    void LateUpdate() override;

    template <class V>
    void Reflect(V&) {}

private:
    Ref<GameObject> netA_, netC_;
};

}  // namespace seabed
