#pragma once
// Where the game keeps what it remembers between runs.
#include <filesystem>

namespace seabed {

// The preference store's file inside the data folder.
constexpr const char* kPrefsFileName = "prefs.db";

// $XDG_DATA_HOME/seabed when that variable holds an absolute path, else
// $HOME/.local/share/seabed. The folder is not created here; the store creates it on open.
std::filesystem::path DefaultDataDir();

}  // namespace seabed
