#pragma once
// One car in the race ranking: its progress component and the figures copied from it.
#include "platform/ref.hpp"
#include "race/info_list.hpp"

namespace seabed {

struct CarPos {
    Ref<InfoList> infoList;
    int lapNo = 0;
    int triggerCount = 0;
    float distanceToNextTrigger = 0;
    float progress = 0;

    template <class V>
    void Reflect(V& v) {
        v.field("infoList", infoList);
        v.field("lapNo", lapNo);
        v.field("triggerCount", triggerCount);
        v.field("distanceToNextTrigger", distanceToNextTrigger);
        v.field("progress", progress);
    }
};

}  // namespace seabed
