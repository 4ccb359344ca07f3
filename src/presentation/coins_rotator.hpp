#pragma once
// Spins every coin of a group (the direct children of its object) about its own vertical axis.
#include <vector>

#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace seabed {

class Transform;

class CoinsRotator final : public Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    std::vector<Ref<Transform>> coins;  // collected once at first activation

    void Start() override;
    void Update() override;

    template <class V>
    void Reflect(V& v) {
        v.field("coins", coins);
    }
};

}  // namespace seabed
