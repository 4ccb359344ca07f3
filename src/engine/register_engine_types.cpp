/*
 * Registers Transform directly under its name and leaves the UI, audio, rendering and physics
 * types to one function each, called in turn.
 */
#include "engine/register_engine_types.hpp"

#include "platform/audio.hpp"
#include "platform/physics.hpp"
#include "platform/reflect.hpp"
#include "platform/rendering.hpp"
#include "platform/transform.hpp"
#include "platform/ui.hpp"

namespace seabed {

void RegisterEngineTypes() {
    Register<Transform>("Transform");
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterRenderingTypes();
    RegisterPhysicsTypes();
}

}  // namespace seabed
