#pragma once
// A preference store that lives only as long as the object: for tests, and for code that needs a
// store without touching the disk.
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/preferences.hpp"

namespace seabed {

class MemoryPreferences final : public Preferences {
public:
    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;

private:
    // std::less<> lets lookups take the string_view without building a std::string.
    std::map<std::string, std::variant<int, std::string>, std::less<>> values_;
};

}  // namespace seabed
