#pragma once
// The game's music: one theme a file under assets/music, each a score (music_score.hpp) that the
// mixer plays as it goes. Reading them costs a few milliseconds at start-up; nothing is
// rendered until a theme plays.
#include <string>

namespace seabed {

class ClipLibrary;

// Adds a clip for every assets/music/NAME.json, named NAME. A broken file is logged with its
// name and field and left out; the game plays on without that theme. Returns the themes added.
int AddMusicThemes(ClipLibrary& clips, const std::string& assetsDir);

}  // namespace seabed
