#pragma once
// The countdown figure's little animation: each new figure starts large and settles to its
// normal size. Restart() plays it again from the beginning.
#include "platform/component.hpp"
#include "platform/types.hpp"

namespace seabed {

class CountPulse final : public Component {
public:
    float startScale = 1.8f;
    float duration = 0.4f;

    void Restart();
    void Update() override;
    float elapsed() const { return elapsed_; }

    template <class V>
    void Reflect(V& v) {
        v.field("startScale", startScale);
        v.field("duration", duration);
        v.prop("elapsed", &CountPulse::elapsed);
        v.op("Restart", &CountPulse::Restart);
    }

private:
    float elapsed_ = 1e9f;
};

}  // namespace seabed
