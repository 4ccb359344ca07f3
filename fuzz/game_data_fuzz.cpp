// config/GameData.json, the privacy policy link.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log.hpp"
#include "session/game_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        seabed::log::SetQuiet(true);
        seabed::log::SetSink([](seabed::log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
    seabed::GameData out;
    seabed::GameData::Parse(std::string(reinterpret_cast<const char*>(data), size), out);
    return 0;
}
