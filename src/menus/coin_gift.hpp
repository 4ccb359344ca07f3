#pragma once
// A fixed coin gift bound to a button: what the timed reward's button pays in the menu scene.
#include "platform/component.hpp"

namespace seabed {

class CoinGift final : public Component {
public:
    int coins = 250;

    // Adds the gift to the balance at once and shows it in the main menu's coin label.
    void Grant();

    template <class V>
    void Reflect(V& v) {
        v.field("coins", coins);
        v.op("Grant", &CoinGift::Grant);
    }
};

}  // namespace seabed
