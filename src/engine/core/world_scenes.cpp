// Scene changes: immediate, at the end of the frame, or spread over frames with a progress
// value for the loading bar.
#include "engine/core/scene_loader.hpp"
#include "engine/core/scheduler.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace seabed {

int World::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

int World::activeSceneIndex() const { return BuildIndexOf(activeScene_); }

void World::LoadScene(std::string_view name) {
    pendingScene_ = std::string(name);
    pendingAsync_.reset();
}

void World::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        log::Error("LoadScene: no scene with build index {}", buildIndex);
        return;
    }
    LoadScene(buildList_[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    pendingScene_ = std::string(name);
    pendingAsync_ = op;
    pendingAsyncStep_ = 0;
    return op;
}

void World::AdvancePendingLoad() {
    if (pendingScene_.empty()) return;
    if (pendingAsync_) {
        // Read and parse the file in one frame, build the scene in a later one.
        if (pendingAsyncStep_ == 0) {
            loader_->SceneDoc(pendingScene_);
            pendingAsync_->progress = 0.5f;
            ++pendingAsyncStep_;
            return;
        }
        if (pendingAsyncStep_ == 1) {
            pendingAsync_->progress = 0.9f;
            ++pendingAsyncStep_;
            return;
        }
    }
    const std::string name = std::move(pendingScene_);
    pendingScene_.clear();
    auto op = std::move(pendingAsync_);
    LoadSceneNow(name);
    if (op) {
        op->progress = 1.0f;
        op->isDone = true;
    }
}

void World::UnloadSceneObjects() {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform_->parent_ && !o->dontDestroy_) roots.push_back(o.get());
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* o = r.Get()) DestroyNow(*o);
    FlushDestroyed();
}

void World::LoadSceneNow(std::string_view name) {
    const Value& doc = loader_->SceneDoc(name);  // a broken file stops here, before anything goes
    UnloadSceneObjects();
    CompactHookLists();
    // Components of the old scene that never reached their first frame will never start: a
    // script loading scene after scene without frames must not pile them up.
    std::erase_if(startQueue_, [](const Ref<Component>& c) { return !c; });
    activeScene_ = std::string(name);
    time_.timeSinceLevelLoad = 0;
    loader_->BuildScene(doc, std::string(name));
    loader_->ForgetScenesBut(name);
}

GameObject* World::Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    return loader_->Instantiate(prefab.name, parent, &position, &rotation);
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
    return loader_->Instantiate(prefab.name, parent, nullptr, nullptr);
}

}  // namespace seabed
