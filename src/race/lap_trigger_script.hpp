#pragma once
// A checkpoint trigger's link to the checkpoint expected after it. The links close into a loop:
// the last checkpoint of a lap points back to the first.
#include "platform/component.hpp"
#include "platform/game_object.hpp"
#include "platform/ref.hpp"

namespace seabed {

class LapTriggerScript final : public Component {
public:
    Ref<GameObject> nextTrigger;

    template <class V>
    void Reflect(V& v) {
        v.field("nextTrigger", nextTrigger);
    }
};

}  // namespace seabed
