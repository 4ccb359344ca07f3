#pragma once
// Text with values put in: Format("lap {} of {}", lap, laps). Each "{}" takes the next value;
// "{{" and "}}" stand for braces. Values are text, numbers (integers as they are, floating
// point in the shortest form that reads back the same), bools and chars.
#include <array>
#include <concepts>
#include <string>
#include <string_view>

namespace seabed {

namespace format_detail {
inline std::string ToText(std::string_view text) { return std::string(text); }
inline std::string ToText(const char* text) { return text ? text : "(null)"; }
inline std::string ToText(const std::string& text) { return text; }
inline std::string ToText(char c) { return std::string(1, c); }
inline std::string ToText(bool b) { return b ? "true" : "false"; }
std::string ToText(long long n);
std::string ToText(unsigned long long n);
std::string ToText(double x);
// What to_chars writes for a finite x (the shortest text that reads back as x), with printf;
// the browser build uses it where its standard library lacks to_chars for floating point.
std::string ShortestText(double x);
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T n) {
    if constexpr (std::signed_integral<T>)
        return ToText(static_cast<long long>(n));
    else
        return ToText(static_cast<unsigned long long>(n));
}
inline std::string ToText(float x) { return ToText(static_cast<double>(x)); }

std::string Substitute(std::string_view pattern, const std::string* values, std::size_t count);
}  // namespace format_detail

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::array<std::string, sizeof...(Args)> values{format_detail::ToText(args)...};
    return format_detail::Substitute(pattern, values.data(), values.size());
}

}  // namespace seabed
