/*
 * Compares the last claim's date with today to pick the day on offer.
 */
#include "outside/calendar/daily_streak.hpp"

namespace seabed {

DailyStreak EvaluateStreak(int lastDay, std::optional<std::int64_t> lastDate, std::int64_t today) {
    if (!lastDate || lastDay < 1 || lastDay > DailyStreak::kDays) return {1, true};
    if (*lastDate == today) return {lastDay, false};
    // The remainder wraps the week: 3 gives 4, 7 gives 1.
    if (*lastDate == today - 1) return {lastDay % DailyStreak::kDays + 1, true};
    return {1, true};
}

}  // namespace seabed
