#pragma once
// What the web page tells the game that SDL does not: the device's tilt (from the page's
// deviceorientation events, already turned into gravity along the screen's axes), and what the
// game asks of the page: keeping the saved progress in the browser's persistent storage.
// Only built for the browser.
#include <vector>

#include "engine/window/window_event.hpp"

namespace seabed::web {

// Where the page mounts its IndexedDB-backed folder before the game starts.
inline constexpr const char* kPersistentDir = "/persistent";

// Appends the page's events since the last call to `out`.
void TakePageEvents(std::vector<WindowEvent>& out);

// Asks the page to copy the in-memory files to IndexedDB. Calls while a copy runs are folded
// into one more copy after it, so every write ends up stored and no copy overlaps another.
void RequestStorageSync();

}  // namespace seabed::web
