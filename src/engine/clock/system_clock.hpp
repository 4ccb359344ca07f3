#pragma once
// The device's real local time: the wall clock of the windowed game.
#include "platform/clock.hpp"

namespace seabed {

class SystemClock final : public WallClock {
public:
    LocalSeconds Now() const override { return SystemLocalNow(); }
};

}  // namespace seabed
