#pragma once
// The game's names of keys ("A", "0", "Up", "Space", "LeftShift", "F11"...).
#include <cstdint>
#include <string_view>

namespace seabed {

// The name of an SDL key code; empty for a key the game has no name for.
std::string_view KeyName(std::int32_t sdlKeycode);

}  // namespace seabed
