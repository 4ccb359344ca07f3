#pragma once
// The rules of the seven-day calendar, apart from any screen: one prize per calendar day, the
// days of a streak follow each other, a missed day starts again at day 1, and after day 7 the
// calendar begins a new week.
#include <cstdint>
#include <optional>

namespace seabed {

struct DailyStreak {
    static constexpr int kDays = 7;
    int day = 1;  // the day on offer (claimable) or claimed today (not claimable)
    bool claimable = true;
    // Day marks to show as collected in the current streak.
    int collected() const { return claimable ? day - 1 : day; }
};

// `lastDay` is the stored last claimed day, `lastDate` the day number of that claim (nothing
// when never claimed or unreadable), `today` today's day number. A last claim dated after
// today (a clock set back) counts as a broken streak, so the player is never locked out.
DailyStreak EvaluateStreak(int lastDay, std::optional<std::int64_t> lastDate, std::int64_t today);

}  // namespace seabed
