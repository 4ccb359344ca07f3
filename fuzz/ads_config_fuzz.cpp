// config/ads.json's simulation block as the game reads it.
#include "config_fuzz.hpp"
#include "outside/ads/ad_sim_config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json all = seabed::fuzz::ReadAsConfig("ads.json", data, size);
    const seabed::AdSimConfig config =
        seabed::AdSimConfig::FromJson(all.value("simulation", nlohmann::json::object()));
    (void)config;
    return 0;
}
