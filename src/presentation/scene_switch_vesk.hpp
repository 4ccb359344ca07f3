#pragma once
// Moves on to another scene a few seconds after it first activates (the boot scene's hand-over
// to the menu).
#include "platform/component.hpp"

namespace seabed {

class SceneSwitch_Vesk final : public Component {
public:
    int time = 3;   // seconds before the switch
    int scene = 1;  // build index of the scene to load

    void Start() override;
    void Switch();

    template <class V>
    void Reflect(V& v) {
        v.field("time", time);
        v.field("scene", scene);
        v.op("Switch", &SceneSwitch_Vesk::Switch);
    }
};

}  // namespace seabed
