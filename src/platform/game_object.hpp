#pragma once
// GameObject: a named node of the scene with a tag, an active flag, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.hpp"
#include "platform/transform.hpp"
#include "platform/type_info.hpp"

namespace seabed {

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Adds a component of a registered type; it is created (and enabled) at once when the
    // object is active, as a freshly spawned one would be.
    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponentOfType(TypeOf<T>()));
    }
    Component* AddComponentOfType(const struct TypeInfo& type);
    Component* GetComponentOfType(const struct TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The id that references in scene files use; generated for objects made at run time.
    const std::string& id() const { return id_; }
    bool survivesSceneLoad() const { return dontDestroy_; }
    bool destroyed() const { return pendingDestroy_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    World* world_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string id_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool dontDestroy_ = false;
    bool pendingDestroy_ = false;
    bool built_ = false;  // creation hooks may run (false while a scene or template is built)
};

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (activeInHierarchy_)
        if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* t = transform_->GetChild(i)->gameObject().GetComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i)->gameObject().GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace seabed
