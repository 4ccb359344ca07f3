/*
 * Judges a link by its scheme, then the character after it, then each of its bytes, and refuses at
 * the first check that fails.
 */
#include "engine/window/url_policy.hpp"

#include <cctype>

namespace seabed {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    constexpr std::size_t kMaxLength = 2048;
    if (url.empty() || url.size() > kMaxLength) return false;
    std::size_t scheme = 0;
    if (StartsWithNoCase(url, "https://")) {
        scheme = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        scheme = 7;
    } else {
        return false;
    }
    // A host must follow the scheme.
    if (url.size() == scheme || url[scheme] == '/' || url[scheme] == '?' || url[scheme] == '#') {
        return false;
    }
    // Compared as unsigned, bytes from 0x80 up pass; as negative chars they would fall under 0x20
    // and be refused.
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace seabed
