#pragma once
// AINode: one waypoint of an opponent route; AIPath links a chain of them.
#include "platform/component.hpp"
#include "platform/transform.hpp"
#include "platform/types.hpp"

namespace seabed {

struct NodeSetting {
    bool brakeing = false;  // opponents slow down in turns while this is their current node
    template <class V>
    void Reflect(V& v) {
        v.field("brakeing", brakeing);
    }
};

class AINode final : public Component {
public:
    Ref<Transform> nextNode;
    Ref<Transform> previousNode;
    NodeSetting nodeSetting;
    Color GizmosColor{1, 1, 1, 1};

    template <class V>
    void Reflect(V& v) {
        v.field("nextNode", nextNode);
        v.field("previousNode", previousNode);
        v.field("nodeSetting", nodeSetting);
        v.field("GizmosColor", GizmosColor);
    }
};

}  // namespace seabed
