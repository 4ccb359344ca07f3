#pragma once
// The loading panel's bar: follows the progress of the background scene load that the menu
// started, so the player sees the gameplay scene coming, and names the circuit of the stored
// level ("CurrentLevel") that is about to be raced.
#include <memory>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed {

class LoadingProgress final : public Component {
public:
    Ref<Image> fill;
    Ref<Text> circuitText;
    std::vector<std::string> circuitNames;  // in circuit order, as the race scene builds them

    // Shows `loading`'s progress from now on (the panel's object may be the one given).
    static void TrackOn(const Ref<GameObject>& panel, std::shared_ptr<AsyncOperation> loading);
    void Track(std::shared_ptr<AsyncOperation> loading);
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("fill", fill);
        v.field("circuitText", circuitText);
        v.field("circuitNames", circuitNames);
    }

private:
    std::shared_ptr<AsyncOperation> loading_;
};

}  // namespace seabed
