#pragma once
// Where the game's read-only data lives. An installed game finds its assets and fonts beside
// its binary (<prefix>/bin/seabed reads <prefix>/share/seabed/), so any prefix works and a
// package can be unpacked anywhere; a game run from its build tree reads the source assets and
// the fonts the build copied. SEABED_ASSETS and SEABED_FONTS override both.
//
// The mesh trees the build bakes (engine/physics/mesh_tree.hpp) sit beside the fonts the same
// way: <prefix>/share/seabed/mesh_trees, or the build tree's mesh_trees folder; SEABED_MESH_TREES
// overrides them. A game without them builds every tree itself, as the browser's does.
#include <string>

namespace seabed {

std::string DefaultAssetsDir();
std::string DefaultFontsDir();
std::string DefaultMeshTreesDir();
// The regular or bold face in DefaultFontsDir().
std::string DefaultFontPath(bool bold);

}  // namespace seabed
