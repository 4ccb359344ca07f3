#pragma once
// Opens and closes the panel it sits on, for panels that no controller owns (the achievements
// list); buttons elsewhere bind to its operations.
#include "platform/component.hpp"

namespace seabed {

class PanelSwitch final : public Component {
public:
    void Open();
    void Close();

    template <class V>
    void Reflect(V& v) {
        v.op("Open", &PanelSwitch::Open);
        v.op("Close", &PanelSwitch::Close);
    }
};

}  // namespace seabed
