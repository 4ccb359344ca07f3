#pragma once
// Saves numbered screenshots (0.png, 1.png, ...) at twice the screen resolution into the game's
// data folder: key A saves and then advances the number, TakeScreenShot advances first.
#include <string>

#include "platform/component.hpp"

namespace seabed {

class ScreenShotTaker final : public Component {
public:
    static constexpr int kScale = 2;

    int ssNo = 0;  // number of the next screenshot

    void Start() override;
    void Update() override;
    void TakeScreenShot();

    // Where screenshot `number` goes: "<number>.png" inside the data folder.
    std::string PathFor(int number) const;

    template <class V>
    void Reflect(V& v) {
        v.field("ssNo", ssNo);
        v.op("TakeScreenShot", &ScreenShotTaker::TakeScreenShot);
    }

private:
    void Save(int number);
};

}  // namespace seabed
