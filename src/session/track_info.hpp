#pragma once
// The track's checkpoint container: its children, in order, are the checkpoint triggers of
// one lap; child 0 is the first one passed after the start.
#include "platform/component.hpp"
#include "platform/transform.hpp"

namespace seabed {

class TrackInfo final : public Component {
public:
    Ref<Transform> checkPoints;

    template <class V>
    void Reflect(V& v) {
        v.field("checkPoints", checkPoints);
    }
};

}  // namespace seabed
