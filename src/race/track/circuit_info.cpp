#include "race/track/circuit_info.hpp"

#include "platform/camera.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace seabed {

void CircuitInfo::Awake() {
    current_ = this;
    // The sea of this circuit: every camera of the scene sees through the same water.
    for (const auto& object : world().objects()) {
        if (Camera* camera = object->GetComponent<Camera>()) {
            camera->backgroundColor = fogColor;
            camera->fogDensity = fogDensity;
        }
    }
}

void CircuitInfo::OnDestroy() {
    if (current_.Get() == this) current_.Reset();
}

}  // namespace seabed
