#pragma once
// The debug scene's controls: switch between demonstration panels, open the free-drive scene or
// go back to the menu scene (build index 1). DebugNotice is the empty notice example.
#include <vector>

#include "platform/component.hpp"
#include "platform/game_object.hpp"

namespace seabed {

class DebugPanels final : public Component {
public:
    std::vector<Ref<GameObject>> panels;
    int current = 0;

    void Start() override;
    void ShowPanel(int index);
    void NextPanel();
    void LoadGamePlay();
    void BackToMenu();

    template <class V>
    void Reflect(V& v) {
        v.field("panels", panels);
        v.field("current", current);
        v.op("ShowPanel", &DebugPanels::ShowPanel);
        v.op("NextPanel", &DebugPanels::NextPanel);
        v.op("LoadGamePlay", &DebugPanels::LoadGamePlay);
        v.op("BackToMenu", &DebugPanels::BackToMenu);
    }
};

// Deliberately does nothing: the template for a notice panel's script.
class DebugNotice final : public Component {
public:
    template <class V>
    void Reflect(V&) {}
};

void RegisterDebugTypes();

}  // namespace seabed
