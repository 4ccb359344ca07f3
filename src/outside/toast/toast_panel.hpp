#pragma once
// Shows the toast service's notices in the scene: the panel appears with the text and hides
// itself when the notice's time is up. Counts real time, so toasts also go away during a pause.
#include <cstdint>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace seabed {

class ToastPanel final : public Component {
public:
    Ref<GameObject> panel;
    Ref<Text> label;

    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("panel", panel);
        v.field("label", label);
    }

private:
    const class ToastQueue* queue_ = nullptr;  // found once; services outlive scenes
    std::uint64_t shown_ = 0;
    double hideAt_ = 0;
};

}  // namespace seabed
