#include "platform/text_format.hpp"

#include <charconv>
#include <cmath>

namespace seabed::format_detail {

std::string ToText(long long n) { return std::to_string(n); }
std::string ToText(unsigned long long n) { return std::to_string(n); }

std::string ToText(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
}

std::string Substitute(std::string_view pattern, const std::string* values, std::size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16 * count);
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            ++i;
        } else if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            // A placeholder without a value stays visible rather than vanishing.
            out += next < count ? values[next] : "{}";
            ++next;
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace seabed::format_detail
