// Every button of every scene answers a finger at the place it is drawn, and a modal panel
// keeps every touch from what lies beneath it. The screens are reached as a player reaches
// them (harness commands over the real scenes); each button is tapped at the centre of its
// drawn rectangle through the engine's input, not clicked directly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"
#include "tap_probe.hpp"

namespace seabed::test {
namespace {

// Taps the centre of the button's drawn rectangle with every button's bindings swapped for the
// probe; returns the buttons the tap reached.
std::vector<std::string> TapCentre(Game& game, Button& b) {
    GameObject* probe = game.world().CreateObject("TapProbe");
    probe->AddComponent<TapProbe>();
    std::vector<std::pair<Button*, std::vector<ButtonBinding>>> saved;
    for (Button* each : game.Buttons()) {
        ButtonBinding hit;
        hit.target = probe;
        hit.type = "TapProbe";
        hit.op = "Hit";
        hit.arg = PathOf(each->gameObject());
        saved.emplace_back(each, std::exchange(each->onClick, {hit}));
    }
    TapProbe::hits.clear();
    game.Tap(b.GetComponent<UiRect>()->WorldRect().center());
    for (auto& [each, bindings] : saved) each->onClick = std::move(bindings);
    game.world().Destroy(probe);
    return TapProbe::hits;
}

bool Shown(const Button& b) {
    return b.isActiveAndEnabled() && b.interactable && b.GetComponent<UiRect>();
}

// Walks the screens of one scene: on each, every shown button with nothing above it is tapped
// and must answer; with a modal panel open, every button beneath it is tapped and none may.
// Returns the buttons that answered somewhere.
std::set<std::string> Walk(const std::vector<Screen>& screens) {
    std::set<std::string> answered;
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        Game game;
        if (!game.Run(screen.commands)) continue;
        GameObject* modal = screen.modal.empty() ? nullptr : game.world().Find(screen.modal);
        if (!screen.modal.empty()) {
            EXPECT_TRUE(modal && modal->activeInHierarchy()) << screen.modal << " is not open";
            if (!modal) continue;
        }
        for (Button* b : game.Buttons()) {
            if (!Shown(*b)) continue;
            const std::string path = PathOf(b->gameObject());
            const bool beneath = modal && !Within(b->gameObject(), *modal);
            if (beneath) {
                for (const auto& hit : TapCentre(game, *b))
                    EXPECT_TRUE(hit.find(screen.modal) != std::string::npos)
                        << "a tap on " << path << " beneath " << screen.modal << " reached " << hit;
                continue;
            }
            const Rect r = b->GetComponent<UiRect>()->WorldRect();
            GameObject* top = game.ui().TopmostAt(r.center());
            if (!top || !Within(*top, b->gameObject())) continue;  // covered: not its screen
            const auto hits = TapCentre(game, *b);
            EXPECT_EQ(hits, std::vector<std::string>{path}) << "tap on " << path;
            if (hits == std::vector<std::string>{path}) answered.insert(path);
        }
    }
    return answered;
}

// Every button of the scene must have answered on one of its screens.
void ExpectAllAnswered(const std::string& scene, const std::set<std::string>& answered) {
    Game game;
    ASSERT_TRUE(game.Run({"load " + scene}));
    for (Button* b : game.Buttons()) {
        const std::string path = PathOf(b->gameObject());
        EXPECT_TRUE(answered.count(path)) << path << " answered no tap on any screen";
    }
}

// A returning player with everything unlocked, so that no button stays locked for the walk.
const std::vector<std::string> kEverythingOpen = {
    "pref set PrivacyPolicy int 1",         "pref set CoinsMode int 1",
    "pref set LevelsUnlocked int 24",       "pref set Achievement0Available int 1",
    "pref set Achievement1Available int 1", "pref set Achievement2Available int 1",
    "pref set Achievement3Available int 1", "pref set Achievement4Available int 1",
    "pref set Achievement5Available int 1", "pref set Achievement6Available int 1"};

std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TouchRouting, EveryMenuButtonAnswersAtItsPlaceAndModalsBlockWhatIsBeneath) {
    const auto home = Then(kEverythingOpen, {"load home", "frames 2"});
    const auto menu =
        Then(home, {"call DailyRewardCalendar.Close", "clock advance 40", "seconds 31"});
    const auto garage =
        Then(menu, {"call MainMenu.Play", "call MainMenu.SelectMode 1", "frames 2"});
    const std::vector<Screen> screens = {
        {"consent", {"load home", "frames 2"}, "PolicyPanel"},
        {"consent declined",
         {"load home", "frames 2", "call MainMenu.DeclinePolicy", "frames 1"},
         "DeclinePanel"},
        {"daily reward", Then(home, {"call DailyRewardCalendar.Open", "frames 1"}),
         "DailyCalendarPanel"},
        {"main menu", menu, ""},
        {"quit dialog", Then(menu, {"call MainMenu.Quit", "frames 1"}), "QuitPanel"},
        {"settings", Then(menu, {"call MainMenu.OpenSettings", "frames 1"}), "SettingsPanel"},
        {"store", Then(menu, {"call Store.OpenStore", "frames 1"}), "StorePanel"},
        {"achievements", Then(menu, {"call PanelSwitch.Open", "frames 1"}), "AchievementsPanel"},
        {"modes", Then(menu, {"call MainMenu.Play", "frames 1"}), ""},
        {"garage", garage, ""},
        {"garage, a car for sale", Then(garage, {"call VehicleSelection.Next", "frames 1"}), ""},
        {"not enough coins",
         Then(garage,
              {"call VehicleSelection.Next", "call VehicleSelection.BuyVehicle", "frames 1"}),
         "NotEnoughCashPanel"},
        {"store over the garage", Then(garage, {"call VehicleSelection.OpenStore", "frames 1"}),
         "StorePanel"},
        {"levels", Then(garage, {"call VehicleSelection.Continue", "frames 2"}), ""},
    };
    ExpectAllAnswered("home", Walk(screens));
}

TEST(TouchRouting, EveryRaceButtonAnswersAtItsPlaceAndResultPanelsBlockTheHud) {
    const std::vector<std::string> race = {"pref set Mode int 1", "load brenmoor", "seconds 4"};
    const std::vector<Screen> screens = {
        {"race", race, ""},
        {"paused", Then(race, {"call GameManager.Pause", "frames 2"}), "PausePanel"},
        {"race won", Then(race, {"call GameManager.MissionComplete", "seconds 2"}),
         "MissionCompletePanel"},
        {"race lost", Then(race, {"call GameManager.MissionFail 0", "seconds 2"}),
         "MissionFailPanel"},
    };
    ExpectAllAnswered("brenmoor", Walk(screens));
}

TEST(TouchRouting, EveryDebugButtonAnswersAtItsPlace) {
    ExpectAllAnswered("debug", Walk({{"debug", {"load debug", "frames 2"}, ""}}));
    ExpectAllAnswered("GamePlay", Walk({{"free drive", {"load GamePlay", "frames 2"}, ""}}));
}

}  // namespace
}  // namespace seabed::test
