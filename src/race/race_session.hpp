#pragma once
// What the standings need from the race being run: its checkpoint chain, how many laps it has,
// whether it is a lap race, and where the player's laps, finish and wrong way are reported. The
// session of the gameplay scene (GameManager) is one and sets `current` when it wakes; with no
// session running a car counts checkpoints but reports nothing.
#include "platform/component.hpp"
#include "platform/ref.hpp"

namespace seabed {

class Transform;

class RaceSession : public Component {
public:
    static inline Ref<RaceSession> current;

    // The parent of the checkpoints in driving order; null when the track has none.
    virtual Transform* checkPoints() const = 0;
    virtual int lapsToRace() const = 0;
    virtual bool isLapRace() const = 0;
    // Shows or hides the "wrong way" sign.
    virtual void ShowWrongWay(bool shown) = 0;
    virtual void LapComplete() = 0;
    virtual void MissionComplete() = 0;
};

}  // namespace seabed
