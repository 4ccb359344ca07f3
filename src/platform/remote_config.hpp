#pragma once
// The remote configuration service: tuning values kept on a server, read by key with a
// default. Values reach the device only by a fetch, and a fetch needs network reachability;
// until one succeeds every read answers its default.
#include <string>

namespace seabed {

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    // Pulls the current server values; does nothing while the device is offline.
    virtual bool Fetch() = 0;
};

}  // namespace seabed
