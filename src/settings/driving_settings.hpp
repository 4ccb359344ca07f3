#pragma once
// The stored driving options (auto gas, tilt centre and sensitivity) handed to the car
// package's shared settings. The settings panel applies them on each change and the race
// session when it sets up, so they hold from the first frame of a race whichever scene ran
// first.
namespace seabed {

class Preferences;

namespace driving {

// Steering per g of tilt for a sensitivity step; steps outside 1 to 5 are brought inside.
float TiltSensitivityFor(int step);
// The stored step, brought inside 1 to 5 (the default when nothing is stored).
int TiltSensitivityStep(const Preferences& prefs);
void Apply(const Preferences& prefs);

}  // namespace driving
}  // namespace seabed
