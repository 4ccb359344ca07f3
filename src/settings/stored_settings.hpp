#pragma once
// The player's stored settings put in force: graphics quality, sound on or off, the steering
// scheme and the driving options. Run when the game starts and by the set-up of the menu and
// the race, so a choice made in Settings holds from the first frame of every scene after a
// restart without the settings panel being opened. Writes nothing to the store.
namespace seabed {

class World;

void ApplyStoredSettings(World& world);

}  // namespace seabed
