#include "platform/text_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace seabed::format_detail {

std::string ToText(long long n) { return std::to_string(n); }
std::string ToText(unsigned long long n) { return std::to_string(n); }

std::string ShortestText(double x) {
    // The fewest significant digits that read back as x...
    char scientific[40];
    int digits = 1;
    for (; digits < 17; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, x);
        if (std::strtod(scientific, nullptr) == x) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, x);
    // ...written fixed or scientific, whichever is shorter (fixed on a tie).
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent), x);
    return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

std::string ToText(double x) {
    if (std::isnan(x)) return "nan";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
#ifdef __EMSCRIPTEN__
    // The browser build's standard library cannot write floating point with to_chars yet.
    return ShortestText(x);
#else
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
#endif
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
