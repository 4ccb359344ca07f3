#pragma once
// Shared by the configuration fuzzers: the input read as the game reads a config file (the
// same bounded parse and checks, without the disk in between).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "outside/remote/json_file.hpp"
#include "platform/log.hpp"

namespace seabed::fuzz {

inline nlohmann::json ReadAsConfig(const char* name, const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        log::SetQuiet(true);
        log::SetSink([](log::Level, std::string_view) {});
        return true;
    }();
    (void)quiet;
    return ParseConfigText(std::string_view(reinterpret_cast<const char*>(data), size), name);
}

}  // namespace seabed::fuzz
