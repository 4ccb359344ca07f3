#include "presentation/coins_rotator.hpp"

#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace seabed {

void CoinsRotator::Start() {
    coins.clear();
    const Transform& own = transform();
    coins.reserve(static_cast<std::size_t>(own.childCount()));
    for (int i = 0; i < own.childCount(); ++i) coins.emplace_back(own.GetChild(i));
}

void CoinsRotator::Update() {
    const float step = kDegreesPerSecond * world().time().deltaTime;
    if (step == 0) return;
    // Every coin turns by the same amount: one rotation for all of them, as Rotate would apply.
    const Quat turn = EulerDegrees(Vec3(0, step, 0));
    // Picked-up coins are destroyed; their references read empty and are skipped.
    for (const Ref<Transform>& coin : coins)
        if (Transform* t = coin.Get()) t->localRotation = t->localRotation * turn;
}

}  // namespace seabed
