#pragma once
// World: the context every component reaches through world(). It owns the objects of the
// running scenes and the services the game may use; the engine's frame loop drives it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/app.hpp"
#include "platform/game_object.hpp"
#include "platform/input.hpp"
#include "platform/preferences.hpp"
#include "platform/time.hpp"
#include "platform/types.hpp"

namespace seabed {

class Scheduler;
class SceneLoader;
class Material;

struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

// Engine hooks a backend installs (physics step, rendering); empty in a bare world.
struct WorldHooks {
    std::function<void(float)> physicsStep;  // one fixed step, then dispatches its events
    std::function<void()> render;
};

class World {
public:
    World(Preferences& prefs, std::string assetsDir);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- services ---
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Preferences& prefs() { return prefs_; }
    App& app() { return app_; }
    const App& app() const { return app_; }
    const std::string& assetsDir() const { return assetsDir_; }
    WorldHooks& hooks() { return hooks_; }

    // Services of the outside world (ad networks, calendar, toasts...), one per type. Components
    // ask for theirs every frame, so each type has a fixed slot rather than a hashed lookup.
    template <class T>
    T* Service() const {
        const std::size_t slot = ServiceSlot<T>();
        return slot < services_.size() ? static_cast<T*>(services_[slot].get()) : nullptr;
    }
    template <class T>
    T& AddService(std::shared_ptr<T> service) {
        T& ref = *service;
        const std::size_t slot = ServiceSlot<T>();
        if (services_.size() <= slot) services_.resize(slot + 1);
        services_[slot] = std::move(service);
        return ref;
    }

    // --- objects ---
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                            Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Find(std::string_view name) const;  // active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    Component* FindComponentOfType(const TypeInfo& type, bool includeInactive = true) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // --- scenes ---
    void LoadScene(std::string_view name);  // takes effect at the end of the frame
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    void LoadSceneNow(std::string_view name);  // between frames (start-up, harness)
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const;
    const std::vector<std::string>& buildList() const { return buildList_; }
    int BuildIndexOf(std::string_view name) const;
    Material* FindMaterial(std::string_view name) const;
    Material& GetOrCreateMaterial(std::string_view name);

    // --- frame ---
    void RunFrame(float unscaledDelta);
    Scheduler& scheduler() { return *scheduler_; }
    long frameCount() const { return time_.frameCount; }

    // Used by components; see Component.
    void SetComponentEnabled(Component& c, bool on);
    void ActivationChanged(GameObject& root);

    // Loader support: registers a fully built object tree and runs its creation hooks.
    GameObject* NewObject(std::string name, std::string id, Transform* parent);
    Component* NewComponent(GameObject& object, const TypeInfo& type);
    void FinishBuild(const std::vector<GameObject*>& built);
    std::string NextRuntimeId();

private:
    void Activate(GameObject& object, std::vector<Component*>& toAwake,
                  std::vector<Component*>& toEnable);
    void Deactivate(GameObject& object);
    void EnterEnabled(Component& c);
    void LeaveEnabled(Component& c);
    void RunStarts();
    void FixedSteps();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void FlushDestroyed();
    void AdvancePendingLoad();
    void UnloadSceneObjects();
    void CompactHookLists();
    void RefreshHierarchyState(GameObject& object, bool parentActive,
                               std::vector<GameObject*>& becameActive,
                               std::vector<GameObject*>& becameInactive);

    Preferences& prefs_;
    std::string assetsDir_;
    Time time_;
    Input input_;
    App app_;
    WorldHooks hooks_;
    // The slot of service type T, the same in every world; numbered in order of first use.
    static std::size_t NextServiceSlot();
    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NextServiceSlot();
        return slot;
    }
    std::vector<std::shared_ptr<void>> services_;  // by ServiceSlot

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Enabled components on active objects whose type overrides the hook, in the order they
    // were enabled. Disabling leaves a hole (nullptr) that the end of the frame closes.
    struct HookList {
        std::vector<Component*> items;
        bool dirty = false;
    };
    enum FrameHook { kUpdateHook, kFixedUpdateHook, kLateUpdateHook, kFrameHookCount };
    void CallHook(FrameHook hook, void (Component::*call)());
    std::array<HookList, kFrameHookCount> hookLists_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    double fixedAccumulator_ = 0;
    std::uint64_t nextRuntimeId_ = 1;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<SceneLoader> loader_;
    std::string activeScene_;
    std::vector<std::string> buildList_;
    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    int pendingAsyncStep_ = 0;
    std::vector<std::unique_ptr<Material>> materials_;

    friend class SceneLoader;
};

}  // namespace seabed
