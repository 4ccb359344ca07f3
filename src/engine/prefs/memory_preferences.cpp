/*
 * Holds ints and strings in one map, one value per key, so a setter replaces whatever type was
 * there.
 */
#include "engine/prefs/memory_preferences.hpp"

namespace seabed {

int MemoryPreferences::GetInt(std::string_view key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Null when the key holds a string, which is never parsed: after SetString("laps", "3"),
    // GetInt("laps", 7) returns 7.
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : fallback;
}

void MemoryPreferences::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : std::string(fallback);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

// Ignores the stored type, so GetInt or GetString may still return its fallback for a key found
// here.
bool MemoryPreferences::HasKey(std::string_view key) const { return values_.contains(key); }

}  // namespace seabed
