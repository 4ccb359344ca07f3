/*
 * Reads the configuration JSON once and hands out one shared record. Instance() builds the path
 * from root_, parses into a scratch record and copies that over only when Parse() accepts the
 * whole text, so a refused file leaves the fields empty.
 */
#include "session/game_data.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json_read.hpp"
#include "platform/log.hpp"

namespace seabed {

void GameData::SetResourceRoot(const std::string& assetsDir) {
    // The first non-empty root wins; later calls change nothing.
    if (root_.empty()) root_ = assetsDir;
}

bool GameData::Parse(const std::string& text, GameData& out) {
    std::string error;
    const nlohmann::json j = ParseJsonBounded(text, error);
    if (j.is_discarded() || !j.is_object()) {
        log::Error("GameData: the asset is not a JSON object{}",
                   (error.empty() ? "" : ": " + error));
        return false;
    }
    // One unknown key refuses the whole asset, so a misspelt field shows up in the log.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "privacyPolicyURL") {
            log::Error("GameData: unknown field {}", it.key());
            return false;
        }
    }
    if (auto it = j.find("privacyPolicyURL"); it != j.end()) {
        if (!it->is_string()) {
            log::Error("GameData: privacyPolicyURL must be a text");
            return false;
        }
        out.privacyPolicyURL = it->get<std::string>();
    }
    return true;
}

GameData& GameData::Instance() {
    if (instance) return *instance;
    // Stored before the file is opened, so a failed read is not tried again.
    instance = std::make_unique<GameData>();
    ++loads_;
    const std::string path =
        (root_.empty() ? std::string("assets") : root_) + "/config/GameData.json";
    std::ifstream in(path);
    if (!in) {
        log::Error("GameData: cannot read {}", path);
        return *instance;
    }
    std::stringstream text;
    text << in.rdbuf();
    GameData loaded;
    if (Parse(text.str(), loaded)) *instance = loaded;
    return *instance;
}

}  // namespace seabed
