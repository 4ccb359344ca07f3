#pragma once
// The remote configuration service without a server: the "server side" is the file
// assets/config/remote.json (an object of key -> value) plus whatever the harness sets with
// "remote set KEY VALUE" / "remote clear". Reads fetch lazily: the first read after the server
// side changed fetches again when the device is reachable; offline reads keep the values of
// the last fetch (none at launch, so the defaults).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/remote_config.hpp"

namespace seabed {

class LocalRemoteConfig final : public RemoteConfig {
public:
    LocalRemoteConfig(nlohmann::json serverValues, std::function<bool()> reachable);

    int GetInt(const std::string& key, int defaultValue) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool Fetch() override;

    void SetServerValue(const std::string& key, nlohmann::json value);
    void ClearServerValues();
    int fetchCount() const { return fetches_; }

    // "remote set KEY VALUE" (VALUE: a JSON number or true/false, anything else a text),
    // "remote clear"; `words` starts with "remote".
    bool Command(const std::vector<std::string>& words, std::string& error);

private:
    const nlohmann::json* Find(const std::string& key);

    nlohmann::json server_;
    nlohmann::json fetched_ = nlohmann::json::object();
    std::function<bool()> reachable_;
    bool stale_ = true;
    int fetches_ = 0;
};

}  // namespace seabed
