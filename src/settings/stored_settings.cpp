#include "settings/stored_settings.hpp"

#include "common/pref_keys.hpp"
#include "platform/audio.hpp"
#include "platform/world.hpp"
#include "settings/driving_settings.hpp"
#include "settings/steering_switches.hpp"

namespace seabed {

void ApplyStoredSettings(World& world) {
    const Preferences& prefs = world.prefs();
    // The values mean what the settings panel makes of them: a quality outside 1 to 3 leaves
    // the engine's as it is, a scheme outside 0 to 2 is the steering wheel, and a sound flag
    // never written (a first launch) is on.
    const int quality = prefs.GetInt(keys::QualityLevel, keys::kDefaultQualityLevel);
    if (quality >= 1 && quality <= 3) world.app().SetQualityLevel(quality - 1);
    SetMasterVolume(world, prefs.GetInt(keys::Sound, 1) != 0 ? 1.0f : 0.0f);
    const int scheme = prefs.GetInt(keys::Controls);
    SteeringSwitches::Set(scheme == 1, scheme != 0 && scheme != 1);
    driving::Apply(prefs);
}

}  // namespace seabed
