// config/remote.json as the remote configuration service serves it: every key read as each
// type, and the harness's "remote set" on the same text.
#include "config_fuzz.hpp"
#include "outside/remote/local_remote_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json values = seabed::fuzz::ReadAsConfig("remote.json", data, size);
    seabed::LocalRemoteConfig remote(values, [] { return true; });
    remote.Fetch();
    for (auto it = values.begin(); it != values.end(); ++it) {
        remote.GetInt(it.key(), 0);
        remote.GetFloat(it.key(), 0);
        remote.GetBool(it.key(), false);
        remote.GetString(it.key(), "");
    }
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    remote.Command({"remote", "set", "Key", text}, error);
    remote.GetString("Key", "");
    return 0;
}
