#pragma once
// Where the game's read-only data lives. An installed game finds its assets and fonts beside
// its binary (<prefix>/bin/seabed reads <prefix>/share/seabed/), so any prefix works and a
// package can be unpacked anywhere; a game run from its build tree reads the source assets and
// the fonts the build copied. SEABED_ASSETS and SEABED_FONTS override both.
#include <string>

namespace seabed {

std::string DefaultAssetsDir();
std::string DefaultFontsDir();
// The regular or bold face in DefaultFontsDir().
std::string DefaultFontPath(bool bold);

}  // namespace seabed
