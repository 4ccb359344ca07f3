// Object lifetime and the lifecycle hooks: creation, enabling, disabling and destruction.
#include "platform/world.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/scene_loader.hpp"
#include "engine/core/scheduler.hpp"
#include "platform/log.hpp"
#include "platform/material.hpp"
#include "platform/type_info.hpp"

namespace seabed {

World::World(Preferences& prefs, std::string assetsDir)
    : prefs_(prefs),
      assetsDir_(std::move(assetsDir)),
      scheduler_(std::make_unique<Scheduler>(*this)),
      loader_(std::make_unique<SceneLoader>(*this)) {
    buildList_ = loader_->LoadBuildList();
}

World::~World() {
    // Tear down without hooks: the game is over, nothing may run any more.
    scheduler_.reset();
    // Goes after the scheduler, so routines are dropped while the objects they belong to still
    // exist.
    objects_.clear();
}

// The counter is static, so worlds in one process share it and no two calls get the same slot.
std::size_t World::NextServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

std::string World::NextRuntimeId() {
    std::string id = std::to_string(nextRuntimeId_++);
    id.insert(id.begin(), '#');
    return id;
}

// Links a new object into the world but runs no hooks and leaves it unbuilt; FinishBuild must
// follow, as in CreateObject. The transform goes in as the first component. An empty id gets a
// runtime one, and a child takes over its parent's dontDestroy_ flag.
GameObject* World::NewObject(std::string name, std::string id, Transform* parent) {
    auto object = std::make_unique<GameObject>();
    GameObject* o = object.get();
    o->world_ = this;
    o->name = std::move(name);
    o->id_ = id.empty() ? NextRuntimeId() : std::move(id);
    auto transform = std::make_unique<Transform>();
    transform->owner_ = o;
    transform->transform_ = transform.get();
    transform->world_ = this;
    transform->type_ = &TypeOf<Transform>();
    o->transform_ = transform.get();
    o->components_.push_back(std::move(transform));
    if (parent) {
        o->transform_->parent_ = parent;
        parent->children_.push_back(o->transform_);
        o->dontDestroy_ = parent->gameObject().dontDestroy_;
    }
    objects_.push_back(std::move(object));
    return o;
}

// Attaches without running any hook. The object owns the component, and the returned pointer
// survives growth of components_, since only the unique_ptr moves.
Component* World::NewComponent(GameObject& object, const TypeInfo& type) {
    auto c = type.create();
    c->owner_ = &object;
    c->transform_ = object.transform_;
    c->world_ = object.world_;
    c->type_ = &type;
    Component* raw = c.get();
    object.components_.push_back(std::move(c));
    return raw;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    GameObject* o = NewObject(std::move(name), {}, parent);
    FinishBuild({o});
    return o;
}

// Brings a batch to life in two passes: every eligible Awake runs before the first OnEnable, so an
// OnEnable can rely on its neighbours in the batch being awake. Hooks are collected into local
// lists first, because a hook may add components or children and so change the vectors that
// Activate walks.
void World::FinishBuild(const std::vector<GameObject*>& built) {
    // Roots of the new trees are those without a parent or under an object built earlier;
    // the rest follow their roots. Decided before the batch is marked built.
    std::vector<GameObject*> roots;
    for (GameObject* o : built) {
        const Transform* p = o->transform_->parent_;
        if (!p || p->gameObject().built_) roots.push_back(o);
    }
    for (GameObject* o : built) o->built_ = true;
    std::vector<Component*> toAwake, toEnable;
    for (GameObject* o : roots) {
        const Transform* p = o->transform_->parent_;
        const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
        if (parentActive && o->activeSelf_) Activate(*o, toAwake, toEnable);
    }
    for (Component* c : toAwake) {
        // An earlier Awake in this loop may have woken this component already or switched its
        // object off. A skipped component keeps awoken_ false and is collected again at the next
        // activation.
        if (c->awoken_ || !c->owner_->activeInHierarchy_) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (Component* c : toEnable)
        if (c->enabled_ && !c->inEnabledState_ && c->owner_->activeInHierarchy_ &&
            !c->owner_->pendingDestroy_)
            EnterEnabled(*c);
}

// Marks the subtree active and collects its hooks; children inactive by themselves stay so.
void World::Activate(GameObject& o, std::vector<Component*>& toAwake,
                     std::vector<Component*>& toEnable) {
    o.activeInHierarchy_ = true;
    for (auto& c : o.components_) {
        if (!c->awoken_) toAwake.push_back(c.get());
        if (c->enabled_ && !c->inEnabledState_) toEnable.push_back(c.get());
    }
    for (Transform* child : o.transform_->children_)
        if (child->gameObject().activeSelf_ && child->gameObject().built_)
            Activate(child->gameObject(), toAwake, toEnable);
}

// Callers clear activeInHierarchy_ beforehand, so an OnDisable hook already sees its object as
// inactive.
void World::Deactivate(GameObject& o) {
    for (auto& c : o.components_)
        if (c->inEnabledState_) LeaveEnabled(*c);
    // Routines belong to the object's life in the scene: leaving it stops them.
    scheduler_->StopAllOnObject(o);
}

// Only collects changes and leaves the flags alone, so ActivationChanged can apply them without
// hooks running in the middle of the walk. The result is passed down: under a parent that turns
// off, a child with activeSelf_ true still gets now = false and joins becameInactive if it was
// active. Parents are listed before their children.
void World::RefreshHierarchyState(GameObject& o, bool parentActive,
                                  std::vector<GameObject*>& becameActive,
                                  std::vector<GameObject*>& becameInactive) {
    const bool now = parentActive && o.activeSelf_ && !o.pendingDestroy_;
    if (now != o.activeInHierarchy_) (now ? becameActive : becameInactive).push_back(&o);
    for (Transform* child : o.transform_->children_)
        RefreshHierarchyState(child->gameObject(), now, becameActive, becameInactive);
}

void World::ActivationChanged(GameObject& root) {
    // An unbuilt object needs nothing here; FinishBuild reads activeSelf_ when the batch is
    // complete.
    if (!root.built_) return;
    const Transform* p = root.transform_->parent_;
    const bool parentActive = p ? p->gameObject().activeInHierarchy_ : true;
    std::vector<GameObject*> on, off;
    RefreshHierarchyState(root, parentActive, on, off);
    for (GameObject* o : off) {
        o->activeInHierarchy_ = false;
        Deactivate(*o);
    }
    if (on.empty()) return;
    std::vector<Component*> toAwake, toEnable;
    for (GameObject* o : on) {
        o->activeInHierarchy_ = true;
        for (auto& c : o->components_) {
            if (!c->awoken_) toAwake.push_back(c.get());
            if (c->enabled_ && !c->inEnabledState_) toEnable.push_back(c.get());
        }
    }
    for (Component* c : toAwake) {
        if (c->awoken_ || !c->owner_->activeInHierarchy_) continue;
        c->awoken_ = true;
        c->Awake();
    }
    for (Component* c : toEnable)
        if (c->enabled_ && !c->inEnabledState_ && c->owner_->activeInHierarchy_) EnterEnabled(*c);
}

// On an unbuilt or inactive object only the flag changes, and a later activation acts on it.
// Otherwise the hooks run before this returns.
void World::SetComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    if (!c.owner_->built_ || !c.owner_->activeInHierarchy_) return;
    if (on) {
        // Another component's Awake can enable this one before the activation pass reaches it.
        // Setting awoken_ first keeps that pass from calling Awake a second time.
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        // Awake may have disabled the component again or already led to EnterEnabled, so both
        // flags are read afresh.
        if (c.enabled_ && !c.inEnabledState_) EnterEnabled(c);
    } else if (c.inEnabledState_) {
        LeaveEnabled(c);
    }
}

void World::EnterEnabled(Component& c) {
    c.inEnabledState_ = true;
    const FrameHooks& hooks = c.type_->frameHooks;
    // Indexed by FrameHook, so the order here must match that enum.
    const bool listed[kFrameHookCount] = {hooks.update, hooks.fixedUpdate, hooks.lateUpdate};
    for (int h = 0; h < kFrameHookCount; ++h) {
        if (!listed[h]) continue;
        std::vector<Component*>& items = hookLists_[h].items;
        // The slot is the index the component is about to take: with three entries in the list it
        // records 3. LeaveEnabled needs it to find the entry without searching.
        c.hookSlots_[h] = static_cast<int>(items.size());
        items.push_back(&c);
    }
    // A component switched off and on before its first frame is queued twice; RunStarts skips the
    // second entry because started_ is set by then.
    if (!c.started_) startQueue_.emplace_back(&c);
    c.OnEnable();
}

// Clears the state and the list slots before OnDisable, so a hook that disables the component
// again finds nothing left to do.
void World::LeaveEnabled(Component& c) {
    c.inEnabledState_ = false;
    for (int h = 0; h < kFrameHookCount; ++h) {
        int& slot = c.hookSlots_[h];
        if (slot < 0) continue;
        // The entry becomes a hole instead of being erased, because CallHook may be looping over
        // this list by index and later entries must not shift.
        hookLists_[h].items[static_cast<std::size_t>(slot)] = nullptr;
        hookLists_[h].dirty = true;
        slot = -1;
    }
    c.OnDisable();
}

// Closes the holes and renumbers the survivors in their old order: [A, null, C] becomes [A, C] and
// the slot of C goes from 2 to 1. It must not run during CallHook, whose loop counts on fixed
// positions.
void World::CompactHookLists() {
    for (int h = 0; h < kFrameHookCount; ++h) {
        HookList& list = hookLists_[h];
        if (!list.dirty) continue;
        std::erase(list.items, nullptr);
        for (std::size_t i = 0; i < list.items.size(); ++i)
            list.items[i]->hookSlots_[h] = static_cast<int>(i);
        list.dirty = false;
    }
}

// Takes effect later, in FlushDestroyed, but the flag hides the object from the Find methods at
// once and stops it from being queued twice. Children are flagged only when DestroyNow reaches
// them.
void World::Destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    object->pendingDestroy_ = true;
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component) return;
    if (component == component->owner_->transform_) {
        log::Error("Destroy: a transform cannot be removed from {}", component->owner_->name);
        return;
    }
    componentDestroyQueue_.emplace_back(component);
}

// Climbs to the root first, because UnloadSceneObjects looks at the flag on parentless objects
// only. Children created later copy it in NewObject.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Transform* root = &object->transform();
    while (root->parent_) root = root->parent_;
    std::vector<Transform*> stack{root};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().dontDestroy_ = true;
        for (Transform* c : t->children_) stack.push_back(c);
    }
}

// Works in phases over the whole tree: leave the enabled state and stop routines everywhere, then
// run OnDestroy, then unlink and free. OnDestroy hooks can therefore still reach other objects of
// the tree. References into the tree are dead afterwards.
void World::DestroyNow(GameObject& root) {
    std::vector<GameObject*> tree;
    std::vector<Transform*> stack{root.transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        tree.push_back(&t->gameObject());
        for (Transform* c : t->children_) stack.push_back(c);
    }
    for (GameObject* o : tree) {
        o->pendingDestroy_ = true;
        if (o->activeInHierarchy_) {
            o->activeInHierarchy_ = false;
            for (auto& c : o->components_)
                if (c->inEnabledState_) LeaveEnabled(*c);
        }
        scheduler_->StopAllOnObject(*o);
    }
    for (GameObject* o : tree)
        for (auto& c : o->components_) {
            scheduler_->CancelInvokes(*c);
            // OnDestroy is paired with Awake: a component that never woke gets neither.
            if (c->awoken_) c->OnDestroy();
        }
    // The parent outlives this tree and would otherwise keep a pointer to a freed transform.
    if (Transform* p = root.transform_->parent_) std::erase(p->children_, root.transform_);
    root.transform_->parent_ = nullptr;
    for (GameObject* o : tree) o->built_ = false;  // marks the entry for removal
    // Both flags are needed: a built object that Destroy has merely queued is pending too, but
    // keeps built_ and stays until its own turn.
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) {
        return o->pendingDestroy_ && !o->built_;
    });
}

// Follows the order of DestroyNow for a single component. The erase at the end frees c, so it must
// come last.
void World::DestroyComponentNow(Component& c) {
    GameObject& o = *c.owner_;
    if (c.inEnabledState_) LeaveEnabled(c);
    scheduler_->StopAllOf(c);
    scheduler_->CancelInvokes(c);
    if (c.awoken_) c.OnDestroy();
    std::erase_if(o.components_,
                  [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::FlushDestroyed() {
    // Destruction hooks may destroy more; keep going until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taking the queue into a local lets hooks call Destroy during the loop; their requests
        // land in the emptied member and are handled by the next round. If a parent and its child
        // are both queued, destroying the parent frees the child and the child's ref then comes
        // back empty.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& ref : components)
            if (Component* c = ref.Get()) DestroyComponentNow(*c);
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyNow(*o);
    }
}

GameObject* World::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->pendingDestroy_ && o->name == name) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->pendingDestroy_ && o->tag == tag) return o.get();
    return nullptr;
}

// Returns the first match in object order, then component order. includeInactive admits inactive
// objects, but those waiting for destruction are still skipped.
Component* World::FindComponentOfType(const TypeInfo& type, bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->pendingDestroy_ || (!includeInactive && !o->activeInHierarchy_)) continue;
        for (const auto& c : o->components_)
            if (type.isInstance(*c)) return c.get();
    }
    return nullptr;
}

Material* World::FindMaterial(std::string_view name) const {
    for (const auto& m : materials_)
        if (m->name == name) return m.get();
    return nullptr;
}

// The reference stays valid as more materials are added, because the vector holds pointers and not
// the materials themselves.
Material& World::GetOrCreateMaterial(std::string_view name) {
    if (Material* m = FindMaterial(name)) return *m;
    materials_.push_back(std::make_unique<Material>());
    materials_.back()->name = std::string(name);
    return *materials_.back();
}

}  // namespace seabed
