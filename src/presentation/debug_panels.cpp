/*
 * Keeps one panel of a list active and loads other scenes on request. Start and NextPanel go
 * through ShowPanel, which rejects a bad index before changing current or any panel.
 */
#include "presentation/debug_panels.hpp"

#include "platform/log.hpp"
#include "platform/reflect.hpp"
#include "platform/world.hpp"

namespace seabed {

void DebugPanels::Start() { ShowPanel(current); }

void DebugPanels::ShowPanel(int index) {
    if (panels.empty()) return;
    if (index < 0 || index >= static_cast<int>(panels.size())) {
        log::Error("DebugPanels: no panel {}", index);
        return;
    }
    current = index;
    for (std::size_t i = 0; i < panels.size(); ++i)
        if (GameObject* p = panels[i].Get()) p->SetActive(static_cast<int>(i) == index);
}

void DebugPanels::NextPanel() {
    if (panels.empty()) return;
    // Wraps around: with three panels, index 2 is followed by 0.
    ShowPanel((current + 1) % static_cast<int>(panels.size()));
}

void DebugPanels::LoadGamePlay() { world().LoadScene("GamePlay"); }

void DebugPanels::BackToMenu() { world().LoadScene(1); }

void RegisterDebugTypes() {
    Register<DebugPanels>("DebugPanels");
    Register<DebugNotice>("DebugNotice");
}

}  // namespace seabed
