#include "ads/net_c_approval.hpp"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace seabed {
namespace {

// Event texts come from outside the game: a log line quotes at most this much of a field.
constexpr std::size_t kQuotedFieldChars = 24;

std::string Quote(std::string_view field) {
    std::string quoted(1, '\'');
    quoted.append(field.substr(0, kQuotedFieldChars));
    if (field.size() > kQuotedFieldChars) quoted.append("...");
    quoted.push_back('\'');
    return quoted;
}

// Plain decimal digits with an optional fraction: no sign, exponent, "nan" or "inf", so the
// amount is finite by construction and can't be written in two unusual ways.
bool IsPlainDecimal(std::string_view field) {
    bool digits = false, point = false;
    for (const char c : field) {
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digits;
}

}  // namespace

NetCApproval ParseNetCApproval(std::string_view text) {
    NetCApproval result;
    const std::size_t first = text.find('|');
    if (text.substr(0, first) != kRewardApprovalMarker) return result;
    result.kind = NetCApproval::Kind::Malformed;

    std::array<std::string_view, 3> fields{};
    std::size_t count = 0, start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        if (count < fields.size()) fields[count] = text.substr(start, bar - start);
        ++count;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (count != fields.size()) {
        result.problem = "NetC reward approval with " + std::to_string(count) +
                         " fields, expected 3: nothing paid";
        return result;
    }
    const std::string_view amount = fields[1];
    // strtod on a terminated copy (the game keeps the "C" locale, so '.' is the decimal point):
    // the browser build's standard library has no from_chars for floating point.
    const std::string digits(amount);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(digits.c_str(), &end);
    if (!IsPlainDecimal(amount) || errno == ERANGE || end != digits.c_str() + digits.size() ||
        !std::isfinite(value) || value <= 0) {
        result.problem = "NetC reward approval whose amount " + Quote(amount) +
                         " is not a positive number: nothing paid";
        return result;
    }
    result.kind = NetCApproval::Kind::Valid;
    result.amount = value;
    return result;
}

}  // namespace seabed
