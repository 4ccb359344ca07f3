#include "outside/remote/json_file.hpp"

#include <filesystem>
#include <string>

#include "platform/json_read.hpp"
#include "platform/log.hpp"

namespace seabed {

nlohmann::json ReadConfigFile(const std::string& assetsDir, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(assetsDir) / "config" / name;
    nlohmann::json j;
    std::string error;
    switch (ReadJsonFile(path.string(), j, error)) {
        case JsonFile::Missing:
            return nlohmann::json::object();
        case JsonFile::Broken:
            log::Error("config: {}: {}; using defaults", path.string(), error);
            return nlohmann::json::object();
        case JsonFile::Read:
            break;
    }
    if (!j.is_object()) {
        log::Error("config: {} is not a JSON object; using defaults", path.string());
        return nlohmann::json::object();
    }
    return j;
}

}  // namespace seabed
