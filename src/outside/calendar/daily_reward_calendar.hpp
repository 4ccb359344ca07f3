#pragma once
// The daily reward calendar of the menu scene: seven day slots, one claim per calendar day.
// A claim stores the day and the date in the preference store and raises the class-wide
// prize-claimed notification (platform/daily_reward.hpp); the calendar pays nothing itself.
#include <vector>

#include "outside/calendar/daily_streak.hpp"
#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace seabed {

class DailyRewardCalendar final : public Component {
public:
    Ref<GameObject> panel;                  // the calendar panel
    std::vector<Ref<GameObject>> dayMarks;  // one collected mark per day, day 1 first
    Ref<Button> claimButton;
    Ref<Text> statusText;
    bool openWhenClaimable = true;  // show the panel at start when a prize waits

    void Start() override;

    void Open();
    void Close();
    void Claim();
    int nextDay() const { return streak_.day; }
    bool claimable() const { return streak_.claimable; }

    template <class V>
    void Reflect(V& v) {
        v.field("panel", panel);
        v.field("dayMarks", dayMarks);
        v.field("claimButton", claimButton);
        v.field("statusText", statusText);
        v.field("openWhenClaimable", openWhenClaimable);
        v.prop("nextDay", &DailyRewardCalendar::nextDay);
        v.prop("claimable", &DailyRewardCalendar::claimable);
        v.op("Open", &DailyRewardCalendar::Open);
        v.op("Close", &DailyRewardCalendar::Close);
        v.op("Claim", &DailyRewardCalendar::Claim);
    }

private:
    void Refresh();  // re-reads the store and the clock, then updates the panel
    DailyStreak streak_;
};

}  // namespace seabed
