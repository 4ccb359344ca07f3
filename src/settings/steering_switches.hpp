#pragma once
// The steering switch pair of the car package's shared settings (tilt steering, steering-wheel
// steering), held in memory for the rest of the run. The menus set the pair only through here,
// so the two are never on together.
namespace seabed {

class SteeringSwitches {
public:
    // Asking for both keeps the wheel, as a stored scheme outside 0 to 2 would select.
    static void Set(bool tilt, bool wheel);
    static bool tilt();
    static bool wheel();
};

}  // namespace seabed
