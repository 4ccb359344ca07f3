/*
 * Keeps two copies of the values: server_, which the setters change, and fetched_, which the
 * getters read. A change to server_ only sets stale_, and the next read then tries Fetch() to copy
 * it over. A getter falls back to the caller's default when the key is absent or, except in
 * GetString(), when the type does not fit.
 */
#include "outside/remote/local_remote_config.hpp"

#include <utility>

#include "platform/json_read.hpp"
#include "platform/log.hpp"

namespace seabed {

// server_ must be an object because SetServerValue() indexes it by key, so other JSON types are
// replaced with an empty one.
LocalRemoteConfig::LocalRemoteConfig(nlohmann::json serverValues, std::function<bool()> reachable)
    : server_(serverValues.is_object() ? std::move(serverValues) : nlohmann::json::object()),
      reachable_(std::move(reachable)) {}

bool LocalRemoteConfig::Fetch() {
    // An empty reachable_ counts as online. A failed fetch leaves stale_ as it was, so while it is
    // set each later read tries again.
    if (reachable_ && !reachable_()) return false;
    fetched_ = server_;
    stale_ = false;
    ++fetches_;
    return true;
}

const nlohmann::json* LocalRemoteConfig::Find(const std::string& key) {
    if (stale_) Fetch();
    auto it = fetched_.find(key);
    // The pointer leads into fetched_, which the next successful Fetch() overwrites, so the
    // getters use it at once and do not keep it.
    return it == fetched_.end() ? nullptr : &*it;
}

int LocalRemoteConfig::GetInt(const std::string& key, int defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    if (int value = 0; JsonToInteger(*v, value)) return value;
    log::Error("remote config: {} is not an integer that fits, got {}; using its default", key,
               JsonExcerpt(*v));
    return defaultValue;
}

bool LocalRemoteConfig::GetBool(const std::string& key, bool defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_boolean()) return v->get<bool>();
    log::Error("remote config: {} is not a flag; using its default", key);
    return defaultValue;
}

float LocalRemoteConfig::GetFloat(const std::string& key, float defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    if (float value = 0; JsonToFloat(*v, value)) return value;
    log::Error("remote config: {} is not a finite number that fits, got {}; using its default", key,
               JsonExcerpt(*v));
    return defaultValue;
}

std::string LocalRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) {
    const nlohmann::json* v = Find(key);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    // Other types come back as their JSON text: the number 5 as "5" and the flag true as "true".
    return v->dump();
}

void LocalRemoteConfig::SetServerValue(const std::string& key, nlohmann::json value) {
    server_[key] = std::move(value);
    stale_ = true;
}

void LocalRemoteConfig::ClearServerValues() {
    server_ = nlohmann::json::object();
    stale_ = true;
}

bool LocalRemoteConfig::Command(const std::vector<std::string>& words, std::string& error) {
    if (words.size() == 2 && words[1] == "clear") {
        ClearServerValues();
        return true;
    }
    if (words.size() >= 4 && words[1] == "set") {
        std::string text = words[3];
        // Words from the fourth on are joined with single spaces, so a text value may have
        // several: "remote set motd hello big world" stores "hello big world".
        for (std::size_t i = 4; i < words.size(); ++i) text += " " + words[i];
        std::string ignored;
        nlohmann::json value = ParseJsonBounded(text, ignored);
        // Only numbers and flags keep their JSON type: 12 is stored as a number, while [1,2], null
        // and text that does not parse are stored as strings.
        if (value.is_discarded() || !(value.is_number() || value.is_boolean())) value = text;
        SetServerValue(words[2], std::move(value));
        return true;
    }
    error = "usage: remote set KEY VALUE | remote clear";
    return false;
}

}  // namespace seabed
