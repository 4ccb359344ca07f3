// Local date-time arithmetic on the proleptic Gregorian calendar, without time zones: the
// stored texts and the clock's values are all local, so no conversion is ever needed.
#include <charconv>
#include <cstdio>
#include <ctime>

#include "platform/clock.hpp"
#include "platform/world.hpp"

namespace seabed {
namespace {

constexpr std::int64_t kDay = 86400;

// Days since 1970-01-01 of a civil date.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to get a floor: year -1
    // gives (-1 - 399) / 400 = -1, which keeps the year of the era within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m, d;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 145999 and gives year 399; without the last term it would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the year before, so they get it back here.
    return {y + (m <= 2), m, d};
}

bool IsLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, because it indexes the table unchecked.
unsigned DaysInMonth(std::int64_t y, unsigned m) {
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly `width` digits at text[pos].
bool Digits(std::string_view text, std::size_t pos, std::size_t width, int& out) {
    if (pos + width > text.size()) return false;
    // from_chars would take a minus sign and stop quietly at a stray character, so every character
    // is tested first.
    for (std::size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + pos, text.data() + pos + width, out);
    return true;
}

std::optional<LocalSeconds> ParseDatePart(std::string_view text) {
    int y = 0, m = 0, d = 0;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, m) || !Digits(text, 8, 2, d))
        return std::nullopt;
    // The month range is tested before DaysInMonth runs, which depends on it.
    if (m < 1 || m > 12 || d < 1 || static_cast<unsigned>(d) > DaysInMonth(y, m))
        return std::nullopt;
    return DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) * kDay;
}

}  // namespace

std::int64_t LocalDayNumber(LocalSeconds t) {
    // Rounds down for times before 1970 too: -1 gives day -1, and so does -86400.
    return t >= 0 ? t / kDay : -((-t + kDay - 1) / kDay);
}

LocalSeconds SystemLocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday)) *
               kDay +
           local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

LocalSeconds LocalNow(const World& world) {
    if (const WallClock* clock = world.Service<WallClock>()) return clock->Now();
    return SystemLocalNow();
}

std::string FormatLocalDateTime(LocalSeconds t) {
    const std::int64_t day = LocalDayNumber(t);
    // Since the day is rounded down, this stays within 0 to 86399 even for negative times: -1
    // prints as 1969-12-31T23:59:59.
    const std::int64_t secs = t - day * kDay;
    const Civil c = CivilFromDays(day);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d", static_cast<long long>(c.y),
                  c.m, c.d, static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                  static_cast<int>(secs % 60));
    return buf;
}

std::string FormatLocalDate(LocalSeconds t) { return FormatLocalDateTime(t).substr(0, 10); }

std::optional<LocalSeconds> ParseLocalDate(std::string_view text) {
    if (text.size() != 10) return std::nullopt;
    return ParseDatePart(text);
}

std::optional<LocalSeconds> ParseLocalDateTime(std::string_view text) {
    // The length is tested first, so the fixed positions can be read. A fraction or zone suffix
    // makes the text too long and is refused.
    if (text.size() != 19 || (text[10] != 'T' && text[10] != ' ') || text[13] != ':' ||
        text[16] != ':')
        return std::nullopt;
    const auto date = ParseDatePart(text.substr(0, 10));
    int h = 0, mi = 0, s = 0;
    if (!date || !Digits(text, 11, 2, h) || !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    return *date + h * 3600 + mi * 60 + s;
}

}  // namespace seabed
