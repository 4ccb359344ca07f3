#pragma once
// The key-value preference store: everything the game remembers between runs. Every write is
// durable before the call returns; the game never flushes or deletes.
#include <string>
#include <string_view>

namespace seabed {

class Preferences {
public:
    virtual ~Preferences() = default;

    // A key that is absent, or holds a text, reads as `fallback`.
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    // A key that is absent, or holds an int, reads as `fallback`.
    virtual std::string GetString(std::string_view key, std::string_view fallback) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // Why progress is not being kept, in words for the player ("" while every write is kept).
    // Safe to call every frame: it never allocates.
    virtual std::string_view SaveProblem() const { return {}; }
};

}  // namespace seabed
