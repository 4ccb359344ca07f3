#include "menus/loading_progress.hpp"

#include "common/circuit_of_level.hpp"
#include "common/pref_keys.hpp"

namespace seabed {

void LoadingProgress::TrackOn(const Ref<GameObject>& panel,
                              std::shared_ptr<AsyncOperation> loading) {
    if (GameObject* p = panel.Get())
        if (auto* progress = p->GetComponent<LoadingProgress>())
            progress->Track(std::move(loading));
}

void LoadingProgress::Track(std::shared_ptr<AsyncOperation> loading) {
    loading_ = std::move(loading);
    if (Image* f = fill.Get()) f->fillAmount = 0;
    const int circuit = CircuitOfLevel(world().prefs().GetInt(keys::CurrentLevel), levelsPerCircuit,
                                       static_cast<int>(circuitNames.size()));
    if (Text* t = circuitText.Get())
        t->text = circuit >= 0 ? circuitNames[static_cast<std::size_t>(circuit)] : std::string();
}

void LoadingProgress::Update() {
    if (!loading_) return;
    if (Image* f = fill.Get()) f->fillAmount = loading_->progress;
}

}  // namespace seabed
