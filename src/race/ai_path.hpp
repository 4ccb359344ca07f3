#pragma once
// AIPath: the parent of a chain of AINode waypoints. Building the chain is a track-editing step
// (run by the track builder and content tools, never while racing): children are numbered in
// child order and linked to their numeric neighbours; the closing link of a lap is set by hand.
#include "platform/component.hpp"
#include "platform/transform.hpp"
#include "platform/types.hpp"

namespace seabed {

class AIPath final : public Component {
public:
    Ref<Transform> firstNode;
    Color pathColor{1, 1, 1, 1};

    // Names, links and turns the children; missing neighbours keep their old links.
    void BuildPath();

    template <class V>
    void Reflect(V& v) {
        v.field("firstNode", firstNode);
        v.field("pathColor", pathColor);
        v.op("BuildPath", &AIPath::BuildPath);
    }
};

}  // namespace seabed
