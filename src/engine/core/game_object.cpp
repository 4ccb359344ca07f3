/*
 * Handles activation, adding and lookup of components on an object, leaving creation and state
 * changes to its world.
 */
#include "platform/game_object.hpp"

#include "platform/world.hpp"

namespace seabed {

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (built_) world_->ActivationChanged(*this);
}

Component* GameObject::AddComponentOfType(const TypeInfo& type) {
    Component* c = world_->NewComponent(*this, type);
    if (built_ && activeInHierarchy_) {
        // Marked before the call, so code run from Awake already finds the component awoken.
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled the component or deactivated the object, so the flags are read
        // again afterwards.
        if (c->enabled_ && !c->inEnabledState_ && activeInHierarchy_)
            world_->SetComponentEnabled(*c, false), world_->SetComponentEnabled(*c, true);
    }
    return c;
}

Component* GameObject::GetComponentOfType(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (type.isInstance(*c)) return c.get();
    return nullptr;
}

}  // namespace seabed
