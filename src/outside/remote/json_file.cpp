#include "outside/remote/json_file.hpp"

#include <filesystem>
#include <fstream>

#include "platform/log.hpp"

namespace seabed {

nlohmann::json ReadConfigFile(const std::string& assetsDir, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(assetsDir) / "config" / name;
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        log::Error("config: " + path.string() + " is not a JSON object; using defaults");
        return nlohmann::json::object();
    }
    return j;
}

}  // namespace seabed
