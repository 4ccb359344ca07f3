// The boot scene's delayed switch and the toast service as the menu scene shows it.
#include "menu_fixture.hpp"
#include "outside/toast/toast_panel.hpp"
#include "platform/toast.hpp"

namespace seabed::test {
namespace {

// Checks the boot scene's timed switch to the menu and the life of a toast, from its log line
// through the box in the scene until that box is hidden again.
class ServicesTest : public MenuTest {};

TEST_F(ServicesTest, TheBootSceneMovesOnToTheMenuWithinThreeSeconds) {
    world->LoadSceneNow("boot");
    Seconds(1.9);
    EXPECT_EQ(world->activeSceneName(), "boot");
    Seconds(1.0);
    EXPECT_EQ(world->activeSceneName(), "home");
    EXPECT_EQ(world->activeSceneIndex(), 1);
}

TEST_F(ServicesTest, AToastIsLoggedShownAndGoneAfterItsTime) {
    Home();
    LogCapture logs;
    ShowToast(*world, "Reward hase added");
    EXPECT_TRUE(logs.Has("toast: Reward hase added"));
    Frames(1);
    GameObject& box = Object("ToastBox");
    EXPECT_TRUE(box.activeSelf());
    EXPECT_EQ(box.transform().GetChild(0)->gameObject().GetComponent<Text>()->text,
              "Reward hase added");
    world->time().timeScale = 0;  // a paused game still loses its toasts
    // Seconds counts unscaled time, so this wait ends although timeScale is 0. The box must still
    // be up after 1.5 s and gone by about 2.1 s.
    Seconds(1.5);
    EXPECT_TRUE(box.activeSelf());
    Seconds(0.6);
    EXPECT_FALSE(box.activeSelf());
}

TEST_F(ServicesTest, WithoutAToastServiceTheTextStillReachesTheLog) {
    MemoryPreferences bare;
    // A world of its own, because the one MenuTest builds already has a Toast service.
    World plain(bare, MenuAssets());
    LogCapture logs;
    ShowToast(plain, "Video ad not available at this time");
    EXPECT_TRUE(logs.Has("toast: Video ad not available at this time"));
}

}  // namespace
}  // namespace seabed::test
