#include "presentation/fish_controller.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "session/game_manager.hpp"

namespace seabed {

namespace {

// Where a fish starts its round: spread over the waypoints by its place among its siblings, so a
// shoal does not set off in a line, and the same on every run, so a race (and a replay of its
// script) plays out the same way each time.
int FirstWaypoint(const Transform& fish, int count) {
    const auto place = static_cast<std::uint32_t>(std::max(fish.GetSiblingIndex(), 0));
    return static_cast<int>((place * 2654435761u >> 7) % static_cast<std::uint32_t>(count));
}

}  // namespace

void FishController::Start() {
    m_Transform = &transform();
    if (!waypoints && GameManager::instance) waypoints = GameManager::instance->fishesWaypoints;
    Transform* container = waypoints.Get();
    if (!container || container->childCount() == 0) {
        // Without waypoints the fish just hovers where the scene put it.
        log::Error("FishController on '{}': no fish waypoints, fish stays", gameObject().name);
        currentWaypoint.Reset();
        return;
    }
    Head(FirstWaypoint(transform(), container->childCount()));
}

void FishController::Head(int index) {
    Transform* container = waypoints.Get();
    counter = index;
    currentWaypoint = container->GetChild(index);
    if (currentWaypoint) m_Transform->LookAt(currentWaypoint->position());
}

void FishController::HeadInParentSpace(const Transform& self, const Transform& goal) {
    spaceGoal_ = &goal;
    spaceParent_ = self.parent();
    const Vec3 scale = spaceParent_ ? spaceParent_->lossyScale() : Vec3(1);
    inParentSpace_ = scale.x == scale.y && scale.y == scale.z && scale.x != 0;
    if (!inParentSpace_) return;
    localPerWorld_ = 1.0f / std::abs(scale.x);
    localGoal_ =
        spaceParent_ ? spaceParent_->InverseTransformPoint(goal.position()) : goal.position();
}

void FishController::Update() {
    Transform* self = m_Transform.Get();
    Transform* goal = currentWaypoint.Get();
    Transform* container = waypoints.Get();
    if (!self || !goal || !container || container->childCount() == 0) return;
    const float step = kStepPerFrame * world().time().timeScale;
    if (goal != spaceGoal_ || self->parent() != spaceParent_) HeadInParentSpace(*self, *goal);
    bool arrived = false;
    if (inParentSpace_) {
        const Vec3 delta = localGoal_ - self->localPosition;
        const float distance = glm::length(delta);
        const float localStep = step * localPerWorld_;
        arrived = distance <= localStep || distance == 0;
        self->localPosition =
            arrived ? localGoal_ : self->localPosition + delta / distance * localStep;
    } else {
        const Vec3 from = self->position();
        const Vec3 to = goal->position();
        const Vec3 delta = to - from;
        const float distance = glm::length(delta);
        arrived = distance <= step || distance == 0;
        self->SetPosition(arrived ? to : from + delta / distance * step);
    }
    if (arrived) {
        int next = counter + 1;
        if (next >= container->childCount()) next = 0;
        Head(next);
    }
}

}  // namespace seabed
