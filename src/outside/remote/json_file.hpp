#pragma once
// Reads one of the small configuration files under assets/config. A missing file is normal
// (every setting has a default); a broken one is logged and read as empty.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace seabed {

// Returns a JSON object; empty when the file is missing, unreadable or not an object.
nlohmann::json ReadConfigFile(const std::string& assetsDir, const std::string& name);
// The same for a configuration text already in memory; `where` names it in the log.
nlohmann::json ParseConfigText(std::string_view text, const std::string& where);

}  // namespace seabed
