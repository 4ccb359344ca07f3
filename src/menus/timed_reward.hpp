#pragma once
// A reward button that works once per waiting period. The time of the last press is stored,
// so the wait goes on across restarts; the component grants nothing itself, a press is
// announced through `onClaimReward`. The first one lives for the whole run.
#include <string>

#include "menus/notification.hpp"
#include "platform/clock.hpp"
#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace seabed {

class TimedReward final : public Component {
public:
    using OnClaimReward = Notification<>;
    static inline Ref<TimedReward> instance;
    static inline OnClaimReward onClaimReward;

    Ref<Button> rewardButton;
    Ref<Text> timeLeftText;
    int nextRewardTime = 30;
    int timeLeftForNextReward = 0;
    WaitForSeconds wait{1};
    // The button and label are shown while `showWith` (the menu's main panel) is; each new
    // menu scene's copy hands its own panel over before it removes itself.
    Ref<GameObject> display;
    Ref<GameObject> showWith;

    void Awake() override;
    void Update() override;

    void ClaimReward();
    std::string lastSavedTime() const { return FormatLocalDateTime(lastSavedTime_); }
    bool counting() const { return static_cast<bool>(timerRoutine_); }

    template <class V>
    void Reflect(V& v) {
        v.field("rewardButton", rewardButton);
        v.field("timeLeftText", timeLeftText);
        v.field("nextRewardTime", nextRewardTime);
        v.field("timeLeftForNextReward", timeLeftForNextReward);
        v.field("wait", wait.seconds);
        v.field("display", display);
        v.field("showWith", showWith);
        v.prop("lastSavedTime", &TimedReward::lastSavedTime);
        v.prop("counting", &TimedReward::counting);
        v.op("ClaimReward", &TimedReward::ClaimReward);
    }
    template <class V>
    static void ReflectStatic(V& v) {
        v.field("instance", instance);
    }

    static constexpr const char* kReadyText = "Reward is Ready";
    // The label while waiting: a bare number of seconds says nothing to a player.
    static std::string WaitingText(int seconds) {
        return "Ready in " + std::to_string(seconds) + " s";
    }

private:
    Routine Countdown();
    void SetReady();
    LocalSeconds lastSavedTime_ = 0;
    RoutineHandle timerRoutine_;
};

}  // namespace seabed
