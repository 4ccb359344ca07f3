#pragma once
// Stands in for a button's bindings while a test taps it: records which button a tap reached
// without running the game's operation (which would load scenes or close panels mid-walk).
#include <string>
#include <vector>

#include "platform/component.hpp"

namespace seabed::test {

class TapProbe final : public Component {
public:
    static inline std::vector<std::string> hits;
    void Hit(const std::string& button) { hits.push_back(button); }

    template <class V>
    void Reflect(V& v) {
        v.op("Hit", &TapProbe::Hit);
    }
};

}  // namespace seabed::test
