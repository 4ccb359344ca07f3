// The timed reward: its wait across restarts and clock changes.
#include "menus/timed_reward.hpp"

#include "common/pref_keys.hpp"
#include "menu_fixture.hpp"

namespace seabed::test {
namespace {

// Runs the reward's 30 second wait on the virtual clock, starting either from a fresh game or from
// a stored time of the last press. The component is reached through its static instance, so the
// helpers work only after a scene that contains it has been loaded. That first instance then stays
// through later scene loads.
class TimedRewardTest : public MenuTest {
protected:
    TimedReward& reward() { return *TimedReward::instance; }
    bool ready() { return reward().rewardButton->interactable; }
    const std::string& label() { return reward().timeLeftText->text; }
};

TEST_F(TimedRewardTest, AFreshGameIsReadyAfterThirtySeconds) {
    Home();
    ASSERT_TRUE(TimedReward::instance);
    EXPECT_FALSE(ready());
    EXPECT_EQ(reward().timeLeftForNextReward, 30);
    Seconds(1.01);
    // The label trails the count by one tick: 30 after one second, 2 after 29, and the ready text
    // on the thirtieth.
    EXPECT_EQ(label(), TimedReward::WaitingText(30));
    Seconds(28);
    EXPECT_EQ(label(), TimedReward::WaitingText(2));
    EXPECT_FALSE(ready());
    Seconds(1);
    EXPECT_EQ(label(), TimedReward::kReadyText);
    EXPECT_TRUE(ready());
}

TEST_F(TimedRewardTest, APressIsStoredAndARestartTenSecondsLaterResumesFromTwenty) {
    Home();
    Seconds(31);
    int told = 0;
    const int token = TimedReward::onClaimReward.Subscribe([&] { ++told; });
    ASSERT_TRUE(Press("TimedReward", "ClaimReward"));
    // The handler refers to the local counter while the event is static, so it must be removed
    // before the test ends.
    TimedReward::onClaimReward.Unsubscribe(token);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(ready());
    EXPECT_EQ(prefs.GetString(keys::LastSavedTime, ""), FormatLocalDateTime(clock->Now()));

    Restart(10);
    // Ten of the thirty seconds passed while the game was closed.
    EXPECT_EQ(reward().timeLeftForNextReward, 20);
    EXPECT_FALSE(ready());
    Seconds(20.01);
    EXPECT_TRUE(ready());
}

TEST_F(TimedRewardTest, OneDayAfterAPressItIsReadyAtOnce) {
    prefs.SetString(keys::LastSavedTime, FormatLocalDateTime(Noon() - 86400 - 10));
    Home();
    EXPECT_TRUE(ready());
    EXPECT_EQ(label(), TimedReward::kReadyText);
}

TEST_F(TimedRewardTest, APressInTheFutureNeverWaitsLongerThanOnePeriod) {
    // Counted plainly, a press three days ahead would mean a wait of 259230 s; it is held to one
    // period of 30.
    prefs.SetString(keys::LastSavedTime, FormatLocalDateTime(Noon() + 3 * 86400));
    Home();
    EXPECT_EQ(reward().timeLeftForNextReward, 30);
    Seconds(30.01);
    EXPECT_TRUE(ready());
}

TEST_F(TimedRewardTest, AnUnreadableTimeCountsAsAbsent) {
    for (const char* text : {"yesterday", "2026-13-01T00:00:00", "", "2026-12-22T21:50"}) {
        prefs.SetString(keys::LastSavedTime, text);
        Restart();
        EXPECT_EQ(reward().timeLeftForNextReward, 30) << text;
        EXPECT_FALSE(ready()) << text;
    }
}

TEST_F(TimedRewardTest, TheFirstInstanceLivesOnAndLaterCopiesRemoveThemselves) {
    Home();
    TimedReward* first = TimedReward::instance.Get();
    world->LoadSceneNow("brenmoor");
    Frames(1);
    // The same pointer after the load shows that the object itself was carried over, not made
    // anew.
    EXPECT_EQ(TimedReward::instance.Get(), first);
    EXPECT_FALSE(first->display->activeSelf());  // no menu panel to show with
    Home();
    Frames(1);
    EXPECT_EQ(TimedReward::instance.Get(), first);
    int copies = 0;
    // The menu scene brings its own copy on each load. The frame above lets it remove itself, and
    // objects marked destroyed are not counted.
    for (const auto& o : world->objects())
        if (!o->destroyed() && o->GetComponent<TimedReward>()) ++copies;
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(first->display->activeSelf());
}

}  // namespace
}  // namespace seabed::test
