/*
 * Settles missions in different ways and checks what the result panels show and what the store
 * keeps. Some runs are driven to the finish by the autopilot; the others load a scene, set coins
 * or rank by hand and call the outcome directly. The panel counts its sums up over several seconds
 * before the new balance is stored, so tests of the final balance let the clock run on first.
 * Rewarded videos then add a second payment on top of the settled one, once per mission.
 */
#include <gtest/gtest.h>

#include "ads/data_vesk.hpp"
#include "platform/ad_networks.hpp"
#include "session_fixture.hpp"

namespace seabed::test {
namespace {

// Runs until the settlement has shown and stored everything (or the time runs out).
bool RunUntilSettled(Session& s, double maxSeconds) {
    // The limit is in game seconds at 60 frames each, so 200 allows 12000 frames before the run is
    // given up as unfinished.
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
        s.Frame();
        if (s.gm().isGameOver) {
            // Ten seconds outlast the counting on the panel, so callers find final texts and a
            // stored balance.
            s.Seconds(10);
            return true;
        }
    }
    return false;
}

TEST(MissionResults, AutopilotWinsLevelZeroAndThePanelAddsThePickedCoinsOnceMore) {
    Session s(true);
    s.prefs().SetInt(keys::Coins, 1000);
    s.Load(1, 0);
    ASSERT_TRUE(RunUntilSettled(s, 200));
    GameManager& gm = s.gm();
    ASSERT_EQ(s.player().rank, 1) << gm.str;
    EXPECT_EQ(gm.coins, 1150);  // three coins on the main straight
    EXPECT_EQ(gm.coinsEarnedText->text, "Coins Earned: 150");
    EXPECT_EQ(gm.levelCompleteRewardText->text, "Level Complete Reward: 500");
    // The picked coins are already part of the 1150 and the panel adds them again with the reward:
    // 1150 + 150 + 500 = 1800.
    EXPECT_EQ(gm.coinsTextGameComplete->text, "Total Coins: 1800");
    EXPECT_EQ(s.prefs().GetInt(keys::Coins), 1800);
    EXPECT_EQ(gm.positionText->text, "You Came at 1st Position");
    for (auto& star : gm.stars) {
        EXPECT_EQ(star->sprite, gm.starYellow);
        EXPECT_TRUE(star->gameObject().activeSelf());
    }
    EXPECT_EQ(s.prefs().GetInt(keys::LevelsUnlocked), 1);
    EXPECT_EQ(s.prefs().GetInt(keys::AchievementAvailable(0)), 1);
    // Earnings count the picked coins once, unlike the balance: 150 + 500 = 650.
    EXPECT_EQ(s.prefs().GetInt(keys::GameEarnings), 650);
    EXPECT_GT(s.prefs().GetInt(keys::GameTime), 10);
    EXPECT_TRUE(gm.missionCompletePanel->activeSelf());
    EXPECT_FALSE(gm.vehicleObj->activeSelf());
}

TEST(MissionResults, AutopilotFinishesTheEightCarRaceOfTheLastLevel) {
    Session s(true);
    // With the last level already open, winning it has nothing further to unlock, so the stored
    // value must still be 24 at the end.
    s.prefs().SetInt(keys::LevelsUnlocked, 24);
    s.Load(1, 24);
    ASSERT_EQ(s.gm().totalLaps, 3);
    ASSERT_EQ(s.gm().positionManager->listOfCars.size(), 8u);
    int lapsAtFinish = -1;
    for (int i = 0; i < 400 * 60 && !s.gm().isGameOver; ++i) {
        s.Frame();
        // Read after every frame, the one that ends the race included, so the value kept is the
        // lap count at the finish. Completed laps count from 0, which makes it 2 during the third
        // lap.
        lapsAtFinish = s.player().lapNo;
    }
    ASSERT_TRUE(s.gm().isGameOver);
    EXPECT_EQ(lapsAtFinish, 2);  // the finish lies before the line of the last lap
    const int rank = s.player().rank;
    ASSERT_GE(rank, 1);
    s.Seconds(12);
    // The autopilot's place is not fixed in this field, so both outcomes are accepted as long as
    // the panel matches the rank: first and second complete the mission, lower places fail it.
    if (rank <= 2) {
        EXPECT_TRUE(s.gm().missionCompletePanel->activeSelf());
        EXPECT_EQ(s.prefs().GetInt(keys::LevelsUnlocked), 24);
    } else {
        EXPECT_TRUE(s.gm().missionFailPanel->activeSelf());
    }
}

// Rank 0 stands for a run without a race: it still earns one star, and its sentence has no
// ordinal.
struct ForcedRank {
    int rank;
    int stars;
    const char* sentence;
};

TEST(MissionResults, StarsAndSentenceFollowTheRank) {
    for (const ForcedRank c : {ForcedRank{1, 3, "You Came at 1st Position"},
                               ForcedRank{2, 2, "You Came at 2nd Position"},
                               ForcedRank{0, 1, "You Came at  Position"}}) {
        Session s;
        // Rank 0 is tried in the timed mode, where nobody is ranked; the real places need the race
        // mode.
        s.Load(c.rank == 0 ? 0 : 1, 2);
        s.Frame();
        s.world().Destroy(s.gm().positionManager.Get());  // keep the forced rank
        // The rank is written only after this frame, so no last ranking pass can replace it.
        s.Frame();
        s.player().rank = c.rank;
        s.gm().MissionComplete();
        EXPECT_EQ(s.gm().str, c.sentence);
        int yellow = 0;
        // The comparison counts as 1 or 0, so the sum is the number of stars wearing the yellow
        // sprite.
        for (auto& star : s.gm().stars) yellow += star->sprite == s.gm().starYellow;
        EXPECT_EQ(yellow, c.stars) << c.rank;
        EXPECT_EQ(s.gm().StarCount(c.rank), c.stars);
    }
}

TEST(MissionResults, ThirdPlaceIsAMissionFailThatStoresNoBalance) {
    Session s;
    s.prefs().SetInt(keys::Coins, 700);
    s.Load(1, 9);
    s.Frame();
    s.world().Destroy(s.gm().positionManager.Get());
    s.Frame();
    s.player().rank = 3;
    // The manager loaded 700 and the store now says 777, so a settlement writing its own balance
    // back could not go unnoticed.
    s.prefs().SetInt(keys::Coins, 777);  // anything the settlement would write shows up
    s.gm().MissionComplete();
    s.Seconds(3);
    EXPECT_TRUE(s.gm().missionFailPanel->activeSelf());
    EXPECT_EQ(s.gm()
                  .missionFailPanel->transform()
                  .GetChild(0)
                  ->GetChild(0)
                  ->gameObject()
                  .GetComponent<Text>()
                  ->text,
              "Mission Fail");
    EXPECT_EQ(s.prefs().GetInt(keys::Coins), 777);
    // A fail must not even create the key, which a plain read returning 0 would not reveal.
    EXPECT_FALSE(s.prefs().HasKey(keys::LevelsUnlocked));
    // The first outcome wins.
    s.gm().MissionComplete();
    s.gm().MissionFail(1);
    EXPECT_FALSE(s.gm().missionCompletePanel->activeSelf());
}

// One finished level: the highest level open before, the level played, and the highest open
// afterwards. Playing the highest open level opens the next, as 3 gives 4, but never past 24;
// replaying level 1 with 5 open changes nothing and raises no achievement.
struct Unlock {
    int stored;
    int level;
    int after;
    int achievement;  // raised, or -1
};

TEST(MissionResults, UnlockingTheNextLevelAndTheLevelAchievements) {
    for (const Unlock c : {Unlock{24, 24, 24, -1}, Unlock{3, 3, 4, 4}, Unlock{5, 1, 5, -1},
                           Unlock{13, 13, 14, 6}, Unlock{0, 0, 1, -1}}) {
        Session s;
        s.prefs().SetInt(keys::LevelsUnlocked, c.stored);
        s.Load(0, c.level);
        s.Frame();
        s.gm().MissionComplete();
        EXPECT_EQ(s.prefs().GetInt(keys::LevelsUnlocked), c.after) << c.stored;
        // The expected side is a true or false compared as 1 or 0, and a key that was never stored
        // reads as 0.
        EXPECT_EQ(s.prefs().GetInt(keys::AchievementAvailable(4)), c.achievement == 4);
        EXPECT_EQ(s.prefs().GetInt(keys::AchievementAvailable(6)), c.achievement == 6);
    }
}

TEST(MissionResults, EarningsRaiseAchievementFiveUntilItIsClaimed) {
    {
        Session s;
        s.prefs().SetInt(keys::GameEarnings, 49990);
        s.Load(0);
        s.Frame();
        // Added to the manager's balance as a pickup would do. Coins count as earnings even when
        // the run fails: 49990 + 10 = 50000, which raises the achievement.
        s.gm().coins += 10;
        s.gm().MissionFail(1);
        EXPECT_EQ(s.prefs().GetInt(keys::GameEarnings), 50000);
        EXPECT_EQ(s.prefs().GetInt(keys::AchievementAvailable(5)), 1);
    }
    {
        Session s;
        s.prefs().SetInt(keys::GameEarnings, 49990);
        s.prefs().SetInt(keys::AchievementClaimed(5), 1);
        s.Load(0);
        s.Frame();
        s.gm().coins += 10;
        s.gm().MissionFail(1);
        // Once the achievement is claimed the total is no longer kept up, so the ten coins leave
        // it at 49990.
        EXPECT_EQ(s.prefs().GetInt(keys::GameEarnings), 49990);
        EXPECT_EQ(s.prefs().GetInt(keys::AchievementAvailable(5)), 0);
    }
}

TEST(MissionResults, PlayTimeCountsEachSecondOnce) {
    Session s;
    s.prefs().SetInt(keys::GameTime, 595);
    s.Load(0);
    s.Seconds(7.2);
    s.gm().MissionFail(0);
    // Whole seconds only: 7.2 s of play add 7, and 595 + 7 = 602.
    EXPECT_EQ(s.prefs().GetInt(keys::GameTime), 602);
    EXPECT_EQ(s.prefs().GetInt(keys::AchievementAvailable(1)), 1);
    s.Seconds(3);
    s.gm().Home();
    s.Frames(10);  // leaving waits the few frames the game-end placement's probe takes
    // Leaving adds just the seconds since the outcome, 602 + 3 = 605; counting the run from its
    // start again would give 612.
    EXPECT_EQ(s.prefs().GetInt(keys::GameTime), 605);  // the outcome's 7 s are not added again
}

TEST(MissionResults, CoinCountsStepAsTheCounterRuleSays) {
    Session s;
    s.Load(0);
    s.Frame();
    s.gm().coins += 150;  // as if three coins were picked up
    s.gm().MissionComplete();
    std::vector<std::string> seen;
    for (int i = 0; i < 10 * 60; ++i) {
        s.Frame();
        const std::string t = s.gm().coinsEarnedText->text;
        // A text that stays up for several frames is kept once, so the list holds the starting
        // text and then one entry per step.
        if (seen.empty() || seen.back() != t) seen.push_back(t);
    }
    // 150 counts up in 50 steps of 3; the reward of 500 in 50 steps of 10.
    ASSERT_EQ(seen.size(), 51u);
    EXPECT_EQ(seen[1], "Coins Earned: 3");
    EXPECT_EQ(seen.back(), "Coins Earned: 150");
    EXPECT_EQ(s.gm().levelCompleteRewardText->text, "Level Complete Reward: 500");
    // The run began with no coins, so the total is 150 picked, the same 150 again and the reward
    // of 500.
    EXPECT_EQ(s.gm().coinsTextGameComplete->text, "Total Coins: 800");
}

// A video network whose rewarded placement is always ready and always finishes.
struct FinishingNetD final : NetD {
    int shows = 0;
    void Initialize(const std::string&, bool) override {}
    bool IsReady() const override { return true; }
    bool IsReady(const std::string& p) const override { return p == kRewardedPlacement; }
    void Show() override {}
    void Show(const std::string&, NetDShowOptions options) override {
        ++shows;
        // The result is reported before Show returns, so a payout that need not wait for the
        // counts is made within the ShowRewardedAd call itself.
        if (options.resultCallback) options.resultCallback(ShowResult::Finished);
    }
};

TEST(MissionResults, RewardedVideoFromTheResultPanelPaysOncePerMission) {
    Session s;
    auto net = std::make_shared<FinishingNetD>();
    s.world().AddService<NetD>(net);
    s.prefs().SetInt(keys::Coins, 1000);
    s.Load(0, 0);
    s.Frame();
    s.gm().coins += 150;
    s.gm().MissionComplete();
    s.Seconds(2);
    s.gm().ShowRewardedAd();  // during the counts: paid once they are stored
    s.Seconds(8);
    EXPECT_TRUE(s.logs.Has("The ad was successfully shown."));
    // 1150 + 150 + 500 stored by the panel, then 150 + 500 for the video.
    EXPECT_EQ(s.prefs().GetInt(keys::Coins), 1800 + 650);
    // The video pays the same sums again, so both lines double: 150 to 300 and 500 to 1000.
    EXPECT_EQ(s.gm().coinsEarnedText->text, "Coins Earned: 300");
    EXPECT_EQ(s.gm().levelCompleteRewardText->text, "Level Complete Reward: 1000");
    EXPECT_EQ(s.gm().coinsTextGameComplete->text, "Total Coins: 2450");
    s.gm().ShowRewardedAd();
    // The second video does play; it is only the payout that the mission refuses.
    EXPECT_EQ(net->shows, 2);
    EXPECT_EQ(s.prefs().GetInt(keys::Coins), 2450);
}

// A video finished on any network (NetC approvals come this way) pays through the one payout
// entry, and the mission panel still pays only once.
TEST(MissionResults, AnyFinishedVideoPaysTheResultPanelThroughThePayoutEntry) {
    Session s;
    s.prefs().SetInt(keys::Coins, 1000);
    s.Load(0, 0);
    s.Frame();
    s.gm().coins += 150;
    s.gm().MissionComplete();
    s.Seconds(10);
    // The panel's own payment must be in the store first, so that the difference measured below
    // comes from the video alone.
    ASSERT_EQ(s.prefs().GetInt(keys::Coins), 1800);
    Data_Vesk::RewardedAdWatched(s.world());
    // The repeated call must change nothing, or the balance would grow by 1300 instead of 650.
    Data_Vesk::RewardedAdWatched(s.world());
    EXPECT_EQ(s.prefs().GetInt(keys::Coins), 1800 + 650);
    EXPECT_EQ(s.gm().coinsTextGameComplete->text, "Total Coins: 2450");
}

TEST(MissionResults, WithoutReadyNetworksTheVideoButtonDoesNothing) {
    Session s;
    s.Load(0);
    s.Frame();
    s.gm().ShowRewardedAd();
    // Searches for the opening words only, so the message for a finished video would be found too.
    EXPECT_FALSE(s.logs.Has("The ad was"));
}

}  // namespace
}  // namespace seabed::test
