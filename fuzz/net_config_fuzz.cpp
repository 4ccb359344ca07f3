// config/net.json as the game reads it.
#include "config_fuzz.hpp"
#include "outside/net/net_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json j = seabed::fuzz::ReadAsConfig("net.json", data, size);
    const seabed::NetSettings settings = seabed::NetSettings::FromJson(j);
    (void)settings;
    return 0;
}
