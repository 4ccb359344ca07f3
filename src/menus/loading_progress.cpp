/*
 * Holds a share of the running load and copies its progress to the bar on each update; the
 * circuit's name is set once, when tracking starts.
 */
#include "menus/loading_progress.hpp"

#include "common/pref_keys.hpp"
#include "session/level_table.hpp"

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
    const LevelTable& levels = LevelTable::Of(world());
    const std::size_t circuit = static_cast<std::size_t>(levels.CircuitOf(
        levels.Clamp(world().prefs().GetInt(keys::CurrentLevel), keys::CurrentLevel)));
    // A circuit with no name in the list shows blank text instead of reading past the end: with
    // three names, circuit 3 is blank.
    if (Text* t = circuitText.Get())
        t->text = circuit < circuitNames.size() ? circuitNames[circuit] : std::string();
}

void LoadingProgress::Update() {
    // Nothing is held until Track is called, so updates before that leave the bar alone.
    if (!loading_) return;
    if (Image* f = fill.Get()) f->fillAmount = loading_->progress;
}

}  // namespace seabed
