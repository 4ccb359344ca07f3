// The wall clock's text forms, the virtual clock, and the seven-day calendar.
#include "common/pref_keys.hpp"
#include "menu_fixture.hpp"
#include "outside/calendar/daily_reward_calendar.hpp"
#include "outside/calendar/daily_streak.hpp"
#include "platform/daily_reward.hpp"

namespace seabed::test {
namespace {

TEST(LocalTime, TextFormsRoundTripAndRejectImpossibleDates) {
    // The samples cover a leap day, a moment before 1970, which is negative as a count of seconds,
    // and a date after February 2100, a century year without a leap day.
    for (const char* text : {"2026-12-22T21:50:00", "2024-02-29T00:00:00", "1969-12-31T23:59:59",
                             "2100-03-01T12:34:56"}) {
        const auto t = ParseLocalDateTime(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(FormatLocalDateTime(*t), text);
    }
    // Subtracting two times gives seconds: from 21:50 to midnight is 2 h 10 min, or 7800.
    EXPECT_EQ(
        *ParseLocalDateTime("2026-12-23T00:00:00") - *ParseLocalDateTime("2026-12-22T21:50:00"),
        2 * 3600 + 10 * 60);
    // A space is accepted in place of the T when reading, while formatting writes the T.
    EXPECT_EQ(ParseLocalDateTime("2026-12-22 21:50:00"), ParseLocalDateTime("2026-12-22T21:50:00"));
    // The rejected forms are, in order: nothing, no time part, 29 February in a common year, hour
    // 24, minute 60, slashes, a letter among the digits, and a trailing zone mark.
    for (const char* bad :
         {"", "2026-12-22", "2025-02-29T00:00:00", "2026-12-22T24:00:00", "2026-12-22T21:60:00",
          "2026/12/22T21:50:00", "x026-12-22T21:50:00", "2026-12-22T21:50:00Z"})
        EXPECT_FALSE(ParseLocalDateTime(bad)) << bad;
    EXPECT_EQ(FormatLocalDate(*ParseLocalDateTime("2026-12-22T21:50:00")), "2026-12-22");
    EXPECT_EQ(LocalDayNumber(*ParseLocalDate("1970-01-02")), 1);
    // Day numbers round down. One hour before 1970 is -3600 s, and a division that truncates
    // towards zero would give day 0 instead of -1.
    EXPECT_EQ(LocalDayNumber(*ParseLocalDateTime("1969-12-31T23:00:00")), -1);
}

TEST(VirtualClockTest, RunsWithTheSimulationAndJumpsOnCommand) {
    double sim = 0;
    // The clock reads sim through the captured reference, so assigning to sim is how the test lets
    // time pass.
    VirtualClock clock(*ParseLocalDateTime("2026-12-22T10:00:00"), [&] { return sim; });
    sim = 5.5;
    // The fraction is dropped: 5.5 s of simulation show as 5 s.
    EXPECT_EQ(FormatLocalDateTime(clock.Now()), "2026-12-22T10:00:05");
    std::string error;
    EXPECT_TRUE(clock.Command({"clock", "advance", "86400"}, error));
    EXPECT_EQ(FormatLocalDateTime(clock.Now()), "2026-12-23T10:00:05");
    EXPECT_TRUE(clock.Command({"clock", "set", "2027-01-01T00:00:00"}, error));
    EXPECT_EQ(FormatLocalDateTime(clock.Now()), "2027-01-01T00:00:00");
    sim = 7;
    // From 5.5 to 7 is 1.5 s, yet the clock shows 2. That fits counting whole simulation seconds,
    // 7 - 5, from the moment of the set command.
    EXPECT_EQ(FormatLocalDateTime(clock.Now()), "2027-01-01T00:00:02");
    EXPECT_FALSE(clock.Command({"clock", "advance", "soon"}, error));
    EXPECT_FALSE(clock.Command({"clock", "set", "tomorrow"}, error));
    EXPECT_FALSE(clock.Command({"clock"}, error));
    EXPECT_FALSE(error.empty());
}

struct StreakCase {
    int lastDay;
    int lastDate;  // days before today; -1: never claimed
    int day;
    bool claimable;
};

class StreakTest : public ::testing::TestWithParam<StreakCase> {};

TEST_P(StreakTest, FollowsTheCalendarDays) {
    const StreakCase c = GetParam();
    // An arbitrary day number; the expected results depend on its distance to the last claim.
    const std::int64_t today = 20000;
    std::optional<std::int64_t> last;
    if (c.lastDate >= 0) last = today - c.lastDate;
    // For the row with day 3 claimed yesterday, last is 19999 and the result must be day 4,
    // claimable. With last equal to today the day stays at 3 and cannot be claimed.
    const DailyStreak s = EvaluateStreak(c.lastDay, last, today);
    EXPECT_EQ(s.day, c.day);
    EXPECT_EQ(s.claimable, c.claimable);
}

INSTANTIATE_TEST_SUITE_P(
    Days, StreakTest,
    ::testing::Values(StreakCase{0, -1, 1, true},   // never claimed
                      StreakCase{3, 1, 4, true},    // yesterday's day 3 → day 4 today
                      StreakCase{3, 0, 3, false},   // already claimed today
                      StreakCase{7, 1, 1, true},    // a full week starts again
                      StreakCase{5, 2, 1, true},    // a missed day starts again at day 1
                      StreakCase{4, -3, 1, true},   // a claim dated in the future (clock set back)
                      StreakCase{9, 1, 1, true}));  // an impossible stored day

class CalendarTest : public MenuTest {
protected:
    // Looked up on every call, so that a claim after Restart does not go through a reference taken
    // before it.
    DailyRewardCalendar& calendar() { return Get<DailyRewardCalendar>(); }
};

TEST_F(CalendarTest, OnePrizePerDayInOrderAndAMissedDayStartsAgain) {
    std::vector<int> days;
    // The callback writes to the local vector, so the token is kept to unsubscribe before the
    // vector goes out of scope.
    const int token = DailyRewardNotice::Subscribe([&](int d) { days.push_back(d); });
    Home();
    EXPECT_TRUE(calendar().panel->activeSelf());  // a prize waits
    ASSERT_TRUE(Press("DailyRewardCalendar", "Claim"));
    // Called directly, past the button, so the refusal must come from Claim itself and not from a
    // disabled button.
    calendar().Claim();  // the same day again gives nothing
    EXPECT_FALSE(calendar().claimButton->interactable);
    EXPECT_EQ(prefs.GetString(keys::DailyRewardLastDate, ""), "2026-12-22");
    // Seven more claims, one day of 86400 s apart, follow the first: days 2 to 7 and then day 1 of
    // a new week.
    for (int i = 0; i < 7; ++i) {
        clock->Advance(86400);
        Restart();
        calendar().Claim();
    }
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1}));
    // The zeros are days 2, 4 and 6, whose prizes are not coins. The sum is 77000.
    EXPECT_EQ(Pref(keys::Coins), 1000 + 0 + 5000 + 0 + 20000 + 0 + 50000 + 1000);
    // Two days on means that one was missed. The last claim was a day 1, so an unbroken streak
    // would offer day 2 here.
    clock->Advance(2 * 86400);
    Restart();
    EXPECT_EQ(calendar().nextDay(), 1);
    EXPECT_TRUE(calendar().claimable());
    DailyRewardNotice::Unsubscribe(token);
}

TEST_F(CalendarTest, TheCollectedMarksShowTheStreak) {
    prefs.SetInt(keys::DailyRewardDay, 3);
    // The day before the date on which the fixture's clock starts, so the streak of 3 is still
    // alive and day 4 is next.
    prefs.SetString(keys::DailyRewardLastDate, "2026-12-21");
    Home();
    EXPECT_EQ(calendar().nextDay(), 4);
    // Marks count from 0: days 1 to 3 are marks 0 to 2, and the claim of day 4 lights mark 3.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(calendar().dayMarks[i]->activeSelf(), i < 3) << i;
    calendar().Claim();
    EXPECT_TRUE(calendar().dayMarks[3]->activeSelf());
    EXPECT_EQ(Pref(keys::CoinsMode), 1);  // day 4's prize reached the menu
}

TEST_F(CalendarTest, AnUnreadableDateStartsAtDayOne) {
    prefs.SetInt(keys::DailyRewardDay, 5);
    prefs.SetString(keys::DailyRewardLastDate, "last tuesday");
    Home();
    // Without a usable date the stored day 5 counts for nothing, so the offer is day 1 and not day
    // 6.
    EXPECT_EQ(calendar().nextDay(), 1);
    EXPECT_TRUE(calendar().claimable());
}

}  // namespace
}  // namespace seabed::test
