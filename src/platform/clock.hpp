#pragma once
// The wall clock the game sees: local date-time of the device. Real in the windowed game,
// virtual (moved by the harness) in headless runs, so waits that span days can be tested.
//
// Times are "local seconds": seconds since 1970-01-01T00:00:00 counted on the local calendar,
// with no time zone attached. Differences between two of them count every day, hour, minute
// and second of the span.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace seabed {

class World;
using LocalSeconds = std::int64_t;

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual LocalSeconds Now() const = 0;
};

// The device's local time now, read from the system (the fallback when no clock is installed).
LocalSeconds SystemLocalNow();

// The world's wall clock service, or the system's local time when none is installed.
LocalSeconds LocalNow(const World& world);

// "2026-12-22T21:50:00": the text form stored in preferences.
std::string FormatLocalDateTime(LocalSeconds t);
// "2026-12-22": the calendar day of t.
std::string FormatLocalDate(LocalSeconds t);
// Reads "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T); nothing for any other text or
// an impossible date.
std::optional<LocalSeconds> ParseLocalDateTime(std::string_view text);
// Reads "YYYY-MM-DD" as midnight of that day.
std::optional<LocalSeconds> ParseLocalDate(std::string_view text);
// Whole days since 1970-01-01 of the day that holds t.
std::int64_t LocalDayNumber(LocalSeconds t);

}  // namespace seabed
