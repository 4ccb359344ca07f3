#pragma once
// Reading JSON that comes from outside the code (content files, configuration, harness input)
// within fixed limits, typed access that refuses values which don't fit, and the conversion
// between JSON and the Values reflection works with. Only the loaders and writers include
// this. Nothing here recurses deeper than the limit on nesting, so a hostile file costs an
// error, never the stack.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "platform/type_info.hpp"
#include "platform/value.hpp"

namespace seabed {

using Json = nlohmann::json;

struct JsonLimits {
    // Scenes nest objects a dozen levels deep; nothing the game reads needs more than this.
    static constexpr int kMaxDepth = 64;
    // One text: the longest in the content is a few hundred bytes.
    static constexpr std::size_t kMaxStringBytes = 256 * 1024;
    // Entries of one list or object: the biggest scene lists a few hundred objects.
    static constexpr std::size_t kMaxItems = 100000;
    // One file: the biggest scene is a quarter of a megabyte.
    static constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;
    // How much of a value an error message quotes.
    static constexpr std::size_t kExcerptChars = 60;
};

// Parses `text`. On failure returns a discarded value and says why in `error` ("not valid
// JSON", "nested deeper than 64 levels", ...).
Json ParseJsonBounded(std::string_view text, std::string& error);

// The Value of `text`, parsed with the same limits and errors as ParseJsonBounded and equal to
// ValueFromJson of its document (a record's keys sorted, the last of repeated keys kept),
// without building the JSON tree. A null Value and `error` set on failure.
Value ParseValueBounded(std::string_view text, std::string& error);

enum class JsonFile { Read, Missing, Broken };
// Reads and parses a file with ParseJsonBounded; `error` says what is wrong with a Broken one.
JsonFile ReadJsonFile(const std::string& path, Json& out, std::string& error);

// A content file (scene, template, table) as a Value; throws ContentError naming the file when
// it is missing, broken or not a JSON object at the top.
Value ReadContentFile(const std::string& path);

// The start of `j`'s JSON text, at most about kExcerptChars characters, for error messages.
std::string JsonExcerpt(const Json& j);

// An integer JSON number that fits T; false for any other value (a float, a text, 2^32).
template <std::integral T>
bool JsonToInteger(const Json& j, T& out) {
    if (j.is_number_unsigned()) {
        const auto value = j.get<std::uint64_t>();
        if (!std::in_range<T>(value)) return false;
        out = static_cast<T>(value);
        return true;
    }
    if (j.is_number_integer()) {
        const auto value = j.get<std::int64_t>();
        if (!std::in_range<T>(value)) return false;
        out = static_cast<T>(value);
        return true;
    }
    return false;
}

// The Value of a parsed document and the JSON of a Value (nested at most JsonLimits::kMaxDepth
// deep, as anything parsed here is).
Value ValueFromJson(const Json& j);
Json JsonFromValue(const Value& v);

// A finite JSON number that fits a float (or a double); false otherwise.
bool JsonToFloat(const Json& j, float& out);
bool JsonToFloat(const Json& j, double& out);

}  // namespace seabed
