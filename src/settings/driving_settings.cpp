#include "settings/driving_settings.hpp"

#include <algorithm>
#include <array>

#include "common/pref_keys.hpp"
#include "outside/car/car_package.hpp"
#include "platform/preferences.hpp"

namespace seabed::driving {

namespace {
// Step 3 is the steering the game always had; each step either side is about a third more
// or less.
constexpr std::array<float, keys::kMaxTiltSensitivity> kSensitivity{1.4f, 1.9f, 2.5f, 3.3f, 4.3f};
}  // namespace

float TiltSensitivityFor(int step) {
    step = std::clamp(step, 1, keys::kMaxTiltSensitivity);
    return kSensitivity[static_cast<std::size_t>(step - 1)];
}

int TiltSensitivityStep(const Preferences& prefs) {
    return std::clamp(prefs.GetInt(keys::TiltSensitivity, keys::kDefaultTiltSensitivity), 1,
                      keys::kMaxTiltSensitivity);
}

void Apply(const Preferences& prefs) {
    KIV_Settings::autoAccelerate = prefs.GetInt(keys::AutoAccelerate) != 0;
    KIV_Settings::tiltSensitivity = TiltSensitivityFor(TiltSensitivityStep(prefs));
    KIV_Settings::tiltCalibrated = prefs.HasKey(keys::TiltCentre);
    // Stored in thousandths of g; a phone reads at most about 2 g on one axis.
    KIV_Settings::tiltCalibratedCentre =
        KIV_Settings::tiltCalibrated
            ? std::clamp(static_cast<float>(prefs.GetInt(keys::TiltCentre)) / 1000.0f, -2.0f, 2.0f)
            : 0.0f;
}

}  // namespace seabed::driving
