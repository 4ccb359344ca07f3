#pragma once
// The controller of the menu scene "home": privacy consent, the way from the main panel over
// the mode choice to the garage, the coins-run lock, the balance label, the daily prizes,
// the links and the quit dialog. Panels are scene objects it shows and hides.
#include <string>

#include "platform/component.hpp"
#include "platform/ui.hpp"

namespace seabed {

class MainMenu final : public Component {
public:
    Ref<GameObject> policyPanel, mainPanel, modePanel, vehicleSelectionPanel, storePanel,
        settingsPanel, quitPanel;
    // Says what declining means, with a way back to the consent before the game quits.
    Ref<GameObject> declinePanel;
    Ref<Button> coinsMode;  // its first child is the lock mark
    Ref<Text> coinsText;
    int coins = 0;
    // The store's details page is this text followed by the application identifier.
    std::string storeDetailsUrl = "https://apps.example.com/store/apps/details?id=";
    std::string moreGamesUrl = "https://apps.example.com/store/apps/developer?id=Seabed+Racer";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Play();
    void SelectMode(int mode);
    void OpenBikesPanel();
    void BackFromModeSelection();
    void OpenStore();
    void OpenSettings();
    void CloseSettings();
    void RateUs();
    void MoreGame();
    void OpenPrivacyPolicy();
    void Quit();
    void QuitYes();
    void QuitNo();
    void AcceptPolicy();
    void DeclinePolicy();
    void BackToPolicy();
    // A tap on the locked coins-run button: says what unlocks it.
    void ShowCoinsRunLocked();
    void OnDailyPrizeClaimed(int day);

    static constexpr const char* kPolicyOpenedText = "The privacy policy opens in your browser";
    static constexpr const char* kCoinsRunLockedText =
        "The Coins Run unlocks with day 4 of the Daily Reward";

    // Shows a balance in the coin label (also used after an achievement is claimed).
    void ShowCoins(int balance);

    template <class V>
    void Reflect(V& v) {
        v.field("policyPanel", policyPanel);
        v.field("mainPanel", mainPanel);
        v.field("modePanel", modePanel);
        v.field("vehicleSelectionPanel", vehicleSelectionPanel);
        v.field("storePanel", storePanel);
        v.field("settingsPanel", settingsPanel);
        v.field("coinsMode", coinsMode);
        v.field("coinsText", coinsText);
        v.field("coins", coins);
        v.field("quitPanel", quitPanel);
        v.field("declinePanel", declinePanel);
        v.field("storeDetailsUrl", storeDetailsUrl);
        v.field("moreGamesUrl", moreGamesUrl);
        v.op("Play", &MainMenu::Play);
        v.op("SelectMode", &MainMenu::SelectMode);
        v.op("OpenBikesPanel", &MainMenu::OpenBikesPanel);
        v.op("BackFromModeSelection", &MainMenu::BackFromModeSelection);
        v.op("OpenStore", &MainMenu::OpenStore);
        v.op("OpenSettings", &MainMenu::OpenSettings);
        v.op("CloseSettings", &MainMenu::CloseSettings);
        v.op("RateUs", &MainMenu::RateUs);
        v.op("MoreGame", &MainMenu::MoreGame);
        v.op("OpenPrivacyPolicy", &MainMenu::OpenPrivacyPolicy);
        v.op("Quit", &MainMenu::Quit);
        v.op("QuitYes", &MainMenu::QuitYes);
        v.op("QuitNo", &MainMenu::QuitNo);
        v.op("AcceptPolicy", &MainMenu::AcceptPolicy);
        v.op("DeclinePolicy", &MainMenu::DeclinePolicy);
        v.op("BackToPolicy", &MainMenu::BackToPolicy);
        v.op("ShowCoinsRunLocked", &MainMenu::ShowCoinsRunLocked);
        v.op("OnDailyPrizeClaimed", &MainMenu::OnDailyPrizeClaimed);
    }

private:
    void SetCoinsModeUnlocked(bool unlocked);
    void AddCoinPrize(int amount);
    int subscription_ = 0;
};

}  // namespace seabed
