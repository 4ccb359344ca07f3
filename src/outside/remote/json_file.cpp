/*
 * Loads configuration JSON from a file or from memory and returns an object in every case, so
 * callers can look up keys without checking the type first. Whatever parsed goes through
 * ConfigObject(), which replaces arrays, plain values and null with an empty object.
 */
#include "outside/remote/json_file.hpp"

#include <filesystem>
#include <string>

#include "platform/json_read.hpp"
#include "platform/log.hpp"

namespace seabed {
namespace {

nlohmann::json ConfigObject(nlohmann::json j, const std::string& where) {
    if (!j.is_object()) {
        log::Error("config: {} is not a JSON object; using defaults", where);
        return nlohmann::json::object();
    }
    return j;
}

}  // namespace

nlohmann::json ReadConfigFile(const std::string& assetsDir, const std::string& name) {
    // With "assets" and "net.json" this gives assets/config/net.json.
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
    return ConfigObject(std::move(j), path.string());
}

nlohmann::json ParseConfigText(std::string_view text, const std::string& where) {
    std::string error;
    nlohmann::json j = ParseJsonBounded(text, error);
    // The error text decides whether parsing worked, and j is used only when that text is empty.
    if (!error.empty()) {
        log::Error("config: {}: {}; using defaults", where, error);
        return nlohmann::json::object();
    }
    return ConfigObject(std::move(j), where);
}

}  // namespace seabed
