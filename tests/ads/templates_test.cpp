// The ad templates the scenes place load cleanly and wire up.
#include <gtest/gtest.h>

#include "ads/destroy_ads_load_pannel.hpp"
#include "ads_world.hpp"
#include "engine/runtime/data_paths.hpp"
#include "engine/runtime/engine.hpp"

namespace seabed::test {
namespace {

// Joins the shared ad test setup to a second world that reads the shipped assets. The base is
// built first, so prefs already exists when game takes it, and the ad services are in place before
// a test spawns a template.
struct GameAssets : AdsWorld {
    // The game's own templates, over the tests' configuration of the services.
    GameAssets() : game(prefs, DefaultAssetsDir()) {
        InstallAdServices(game);
        // Keeps the log lines for later checks. The level is folded into the text as an "error: "
        // prefix, because logs holds plain strings.
        log::SetSink([this](log::Level level, std::string_view text) {
            logs.push_back((level == log::Level::Error ? "error: " : "") + std::string(text));
        });
    }
    GameObject* Spawn(const std::string& name) { return game.Instantiate(Prefab{name}); }
    World game;
};

TEST(AdTemplates, PlacementsCarryTheirLocation) {
    GameAssets w;
    struct Case {
        const char* name;
        AdLocation location;
    };
    for (const Case& c : {Case{"AdsCaller_MainMenu", AdLocation::MainMenu},
                          Case{"AdsCaller_Selection", AdLocation::Selection},
                          Case{"AdsCaller_Pause", AdLocation::Pause},
                          Case{"AdsCaller_GameEnd", AdLocation::GameEnd}}) {
        GameObject* o = w.Spawn(c.name);
        // These two stop the test on null, since the line after them reads through the component.
        ASSERT_TRUE(o) << c.name;
        ASSERT_TRUE(o->GetComponent<AdsCaller_Vesk>()) << c.name;
        EXPECT_EQ(o->GetComponent<AdsCaller_Vesk>()->adLocation, c.location);
    }
}

TEST(AdTemplates, PersistentAndSceneObjectsStartTheKit) {
    GameAssets w;
    GameObject* kit = w.Spawn("AdsPersistent");
    GameObject* scene = w.Spawn("AdsScene");
    ASSERT_TRUE(kit && scene);
    // Runs one frame after both spawns, so the checks below see the objects after an update and
    // not just after instantiation.
    w.game.RunFrame(1.0f / 60);
    EXPECT_TRUE(kit->survivesSceneLoad());
    EXPECT_EQ(w.game.Service<SimAdNetworks>()->netC().listener(), kit->name);
    ASSERT_TRUE(ShowAds_Vesk::Instance);
    EXPECT_TRUE(ShowAds_Vesk::Instance->simple);
    EXPECT_FALSE(ShowAds_Vesk::Instance->simple->activeSelf());
    EXPECT_TRUE(CheckInternetConnectivity_Vesk::_instance);
    EXPECT_TRUE(w.Spawn("AdsLoadPanel")->GetComponent<DestroyAdsLoadPannel>());
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test. It comes last to cover the load panel's lines too.
    for (const auto& line : w.logs) EXPECT_EQ(line.rfind("error: ", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace seabed::test
