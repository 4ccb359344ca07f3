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
    // Picked-up coins are destroyed; their references read empty and are skipped.
    for (const Ref<Transform>& coin : coins)
        if (Transform* t = coin.Get()) t->Rotate(Vec3(0, step, 0));
}

}  // namespace seabed
