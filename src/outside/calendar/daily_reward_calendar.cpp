/*
 * Joins the stored claim, the local clock and the streak rules to the menu panel. Refresh
 * recomputes the streak and redraws from it; starting, opening and claiming all go through it
 * first. Claim then writes the day and date, refreshes again and raises the notice last.
 */
#include "outside/calendar/daily_reward_calendar.hpp"

#include <string>

#include "common/pref_keys.hpp"
#include "platform/clock.hpp"
#include "platform/daily_reward.hpp"
#include "platform/log.hpp"
#include "platform/world.hpp"

namespace seabed {

void DailyRewardCalendar::Start() {
    Refresh();
    if (panel) panel->SetActive(openWhenClaimable && streak_.claimable);
}

void DailyRewardCalendar::Refresh() {
    Preferences& prefs = world().prefs();
    const std::int64_t today = LocalDayNumber(LocalNow(world()));
    std::optional<std::int64_t> lastDate;
    if (prefs.HasKey(keys::DailyRewardLastDate)) {
        const std::string text = prefs.GetString(keys::DailyRewardLastDate, "");
        if (const auto t = ParseLocalDate(text))
            lastDate = LocalDayNumber(*t);
        else
            log::Error("daily reward: unreadable last date '{}', starting at day 1", text);
    }
    streak_ = EvaluateStreak(prefs.GetInt(keys::DailyRewardDay), lastDate, today);

    const int collected = streak_.collected();
    // With day 3 on offer two marks show; once it is claimed, three do.
    for (std::size_t i = 0; i < dayMarks.size(); ++i)
        if (dayMarks[i]) dayMarks[i]->SetActive(static_cast<int>(i) < collected);
    if (claimButton) claimButton->interactable = streak_.claimable;
    if (statusText)
        statusText->text =
            streak_.claimable ? "Day " + std::to_string(streak_.day) : "Come back tomorrow";
}

void DailyRewardCalendar::Open() {
    Refresh();
    if (panel) panel->SetActive(true);
}

void DailyRewardCalendar::Close() {
    if (panel) panel->SetActive(false);
}

void DailyRewardCalendar::Claim() {
    Refresh();  // the day may have turned while the panel was open
    if (!streak_.claimable) return;
    // Kept in a local because the later Refresh replaces streak_, while the store, log and notice
    // must name the same day.
    const int day = streak_.day;
    Preferences& prefs = world().prefs();
    prefs.SetInt(keys::DailyRewardDay, day);
    prefs.SetString(keys::DailyRewardLastDate, FormatLocalDate(LocalNow(world())));
    // The stored date now matches today, so this turns claimable off and a repeated Claim returns
    // early until the date changes.
    Refresh();
    log::Info("daily reward: day {} claimed", day);
    DailyRewardNotice::PrizeClaimed(day);
}

}  // namespace seabed
