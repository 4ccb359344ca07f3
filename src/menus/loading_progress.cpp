#include "menus/loading_progress.hpp"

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
}

void LoadingProgress::Update() {
    if (!loading_) return;
    if (Image* f = fill.Get()) f->fillAmount = loading_->progress;
}

}  // namespace seabed
