#pragma once
// CarSwitch: picks which of a scene's own-model vehicles is driven and followed.
#include <vector>

#include "platform/component.hpp"
#include "platform/transform.hpp"

namespace seabed {

class CarSwitch final : public Component {
public:
    std::vector<Ref<Transform>> Cars;
    Ref<Transform> MyCamera;
    int startCar = -1;  // the car handed the controls when the scene starts; -1 none

    void Start() override;
    void CurrentCarActive(int index);

    template <class V>
    void Reflect(V& v) {
        v.field("Cars", Cars);
        v.field("MyCamera", MyCamera);
        v.field("startCar", startCar);
        v.op("CurrentCarActive", &CarSwitch::CurrentCarActive);
    }
};

}  // namespace seabed
