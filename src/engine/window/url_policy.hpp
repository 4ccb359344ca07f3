#pragma once
// Which links the game may hand to the system browser: web pages only.
#include <string_view>

namespace seabed {

// True for an http:// or https:// URL with a host part and no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

}  // namespace seabed
