/*
 * Gives components their enabling, coroutine and delayed-call functions by passing each request to
 * the owner's world or its scheduler, with the component itself as the key.
 */
#include "platform/component.hpp"

#include "engine/core/scheduler.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace seabed {

Component::~Component() = default;

void Component::SetEnabled(bool on) {
    // Outside a world there is nothing to inform, so the flag is just stored; inside one, the
    // world carries out the change.
    if (!owner_ || !owner_->world_) {
        enabled_ = on;
        return;
    }
    owner_->world().SetComponentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // As in any engine of this kind, an inactive object cannot run routines.
    if (!owner_->activeInHierarchy()) return {};
    return world().scheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (handle) world().scheduler().Stop(handle);
}

void Component::StopAllCoroutines() { world().scheduler().StopAllOf(*this); }

void Component::Invoke(std::string_view operation, float delay) {
    world().scheduler().Invoke(*this, operation, delay);
}

void Component::CancelInvoke() { world().scheduler().CancelInvokes(*this); }

bool Component::IsInvoking(std::string_view operation) const {
    return world().scheduler().IsInvoking(*this, operation);
}

}  // namespace seabed
