// A tap never goes unanswered: locked items, a store video with none ready, the privacy link
// and declining the consent each say something on screen, Back on the main menu asks before
// quitting, and balances and volume follow the player after a video.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.hpp"
#include "menus/main_menu.hpp"
#include "menus/store.hpp"
#include "platform/audio.hpp"
#include "platform/input.hpp"

namespace seabed::test {
namespace {

// Consent is stored before the scene loads, so the policy panel does not stand in the way, and the
// daily calendar is closed so that taps can reach the menu.
const std::vector<std::string> kMenu = {"pref set PrivacyPolicy int 1", "load home", "frames 2",
                                        "call DailyRewardCalendar.Close", "frames 1"};

// The first list is taken by value, so extending kMenu for one case leaves it unchanged for the
// next.
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The text must sit on the box's first child. A missing box or text comes back as a placeholder,
// so the comparison fails with a readable message instead of a crash.
std::string ToastText(Game& game) {
    GameObject* box = game.world().Find("ToastBox");
    if (!box) return "<no toast>";
    const Text* t = box->transform().GetChild(0)->gameObject().GetComponent<Text>();
    return t ? t->text : "<no text>";
}

// An object that cannot be found counts as closed, so a misspelt name would satisfy a check for
// false. Each panel expected closed in these tests is also expected open at some point, which
// guards against that.
bool IsOpen(Game& game, const char* name) {
    GameObject* o = game.world().Find(name);
    return o && o->activeInHierarchy();
}

TEST(Feedback, ATapThatCannotWorkSaysWhyOnScreen) {
    struct Case {
        const char* name;
        std::vector<std::string> commands;
        const char* tap;
        std::string toast;
    };
    // On a new install level 2 is the next one to win, so its toast names the win that opens it,
    // while level 9 gets the general wording. The privacy case leaves out kMenu because it needs
    // the consent panel still open.
    const std::vector<Case> cases = {
        {"a locked level",
         Then(kMenu, {"call MainMenu.Play", "call MainMenu.SelectMode 1",
                      "call VehicleSelection.Continue", "frames 30"}),
         "MenuCanvas/LevelPanel/Level2", "Win level 1 to unlock level 2"},
        {"a level further on",
         Then(kMenu, {"call MainMenu.Play", "call MainMenu.SelectMode 1",
                      "call VehicleSelection.Continue", "frames 30"}),
         "MenuCanvas/LevelPanel/Level9", "Level 9 is locked: win the levels before it"},
        {"the locked coins run", Then(kMenu, {"call MainMenu.Play", "frames 1"}),
         "MenuCanvas/ModePanel/CoinsRun", MainMenu::kCoinsRunLockedText},
        {"a store pack with no video ready",
         Then(kMenu, {"ad NetD notready", "ad NetC notready", "call Store.OpenStore", "frames 1"}),
         "OverlayCanvas/StorePanel/Pack1", Store::kNoVideoText},
        {"the privacy link",
         {"load home", "frames 2"},
         "OverlayCanvas/PolicyPanel/ReadPolicy",
         MainMenu::kPolicyOpenedText},
    };
    // A new game for each case keeps a toast or preference from carrying over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        ASSERT_TRUE(game.Run(c.commands));
        game.TapObject(c.tap);
        // ToastText reads the box without asking whether it is active, so being on screen has to
        // be checked separately.
        EXPECT_TRUE(IsOpen(game, "ToastBox"));
        EXPECT_EQ(ToastText(game), c.toast);
    }
}

TEST(Feedback, DecliningExplainsAndLeadsBackBeforeTheGameQuits) {
    Game game;
    ASSERT_TRUE(game.Run({"load home", "frames 2"}));
    game.TapObject("OverlayCanvas/PolicyPanel/Decline");
    // The first Decline must only lead to the explanation; quitting takes the second panel's own
    // button.
    EXPECT_FALSE(game.world().app().quitRequested());
    EXPECT_TRUE(IsOpen(game, "DeclinePanel"));
    game.TapObject("OverlayCanvas/DeclinePanel/Box/Back");
    EXPECT_FALSE(IsOpen(game, "DeclinePanel"));
    EXPECT_TRUE(IsOpen(game, "PolicyPanel"));
    game.TapObject("OverlayCanvas/PolicyPanel/Decline");
    game.TapObject("OverlayCanvas/DeclinePanel/Box/Quit");
    EXPECT_TRUE(game.world().app().quitRequested());
    // Declining stores no answer at all, not even a zero, and that still holds after Quit.
    EXPECT_FALSE(game.world().prefs().HasKey("PrivacyPolicy"));
}

// The two presses are run separately so that the panel can be checked between them: the first
// opens it, the second closes it without quitting.
TEST(Feedback, BackOnTheMainMenuAsksBeforeQuittingAndBackAgainAnswersNo) {
    Game game;
    ASSERT_TRUE(game.Run(Then(kMenu, {"key tap Escape", "frames 1"})));
    EXPECT_TRUE(IsOpen(game, "QuitPanel"));
    ASSERT_TRUE(game.Run({"key tap Escape", "frames 1"}));
    EXPECT_FALSE(IsOpen(game, "QuitPanel"));
    EXPECT_FALSE(game.world().app().quitRequested());
    // With the store open, Back is the store's business.
    ASSERT_TRUE(game.Run({"call Store.OpenStore", "key tap Escape", "frames 1"}));
    EXPECT_FALSE(IsOpen(game, "QuitPanel"));
}

// The network is made ready, with a finished result, before the pack is tapped, because a pack
// with no video ready gives only a toast. The payout is then read from the menu's own label, not
// from the stored balance.
TEST(Feedback, AStorePayoutShowsOnTheMenuAndAVideoGivesBackThePlayersVolume) {
    Game game;
    // From the boot scene, which keeps the ad kit's lasting objects, with the sound off.
    ASSERT_TRUE(
        game.Run({"pref set PrivacyPolicy int 1", "pref set Sound int 0", "load boot", "seconds 3",
                  "call DailyRewardCalendar.Close", "ad NetD ready rewardedVideo",
                  "ad NetD result finished", "call MainMenu.OpenStore", "frames 1"}));
    game.TapObject("OverlayCanvas/StorePanel/Pack1");
    ASSERT_TRUE(game.Run({"frames 2", "call AdOverlay.WatchToEnd", "frames 3"}));
    GameObject* balance = game.world().Find("Amount");  // the main menu's, first in the scene
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->GetComponent<Text>()->text, "200");
    // A NetC video mutes the game while it plays and ends with the player's own setting: off.
    ASSERT_TRUE(game.Run({"ad NetC event VIDEOBEGAN", "ad NetC event VIDEOSTOPPED", "frames 1"}));
    // Starting with the sound off is what makes this check useful: code that simply went back to
    // full volume after the video would pass with the sound on, but fails here.
    EXPECT_EQ(MasterVolume(game.world()), 0.0f);
}

// The clock stands 8 s after the saved time, and 22 s are still to go out of a 30 s wait. Both
// times are set before the scene loads, and only one frame runs, so the label has to be right at
// once and not after a later tick.
TEST(Feedback, ARelaunchDuringTheTimedRewardsWaitSaysHowLongAtOnce) {
    Game game;
    ASSERT_TRUE(
        game.Run({"pref set PrivacyPolicy int 1", "clock set 2026-12-22T12:00:08",
                  "pref set LastSavedTime text 2026-12-22T12:00:00", "load home", "frames 1"}));
    GameObject* label = game.world().Find("TimeLeft");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetComponent<Text>()->text, "Ready in 22 s");
}

}  // namespace
}  // namespace seabed::test
