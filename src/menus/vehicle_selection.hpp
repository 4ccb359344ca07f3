#pragma once
// The garage: browse the ten vehicles on the display spot with three easing stat bars and the
// price, buy locked ones with coins, and go on with an owned one to level selection (race) or
// straight into the gameplay scene (timed run, coins run).
#include <memory>
#include <string>
#include <vector>

#include "platform/component.hpp"
#include "platform/ui.hpp"
#include "platform/world.hpp"

namespace seabed {

class VehicleSelection final : public Component {
public:
    static constexpr const char* kGameplayScene = "brenmoor";

    Ref<GameObject> selectButton, buyButton, modeSelectionPanel, levelSelectionPanel,
        notEnoughCashPanel, storePanel, nextButton, prevButton, loadingPanel;
    Ref<Image> raceFillBar, brakeFillBar, handlingFillBar;
    Ref<Text> priceText, coinsText;
    std::vector<Ref<GameObject>> vehicles;
    std::vector<int> prices;
    std::vector<float> race, brake, handling;
    std::vector<std::string> names;  // shown in `nameText` with the model on show
    Ref<Text> nameText;
    Vec3 activePos{0, 0.44f, -3.5f};
    int currentVehicle = 0;
    int coins = 0;
    std::vector<bool> vehiclesUnlocked;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Next();
    void Previous();
    void BuyVehicle();
    void Continue();
    void OpenStore();
    void Back();
    void CloseNotEnoughCashPanel();
    // The day-6 prize: every vehicle owned while the garage is open.
    void UnlockAll();
    // Shows a balance paid elsewhere (the store over the garage) in the garage's label.
    void ShowCoins(int balance);
    std::vector<bool> ownership() const { return vehiclesUnlocked; }

    template <class V>
    void Reflect(V& v) {
        v.field("selectButton", selectButton);
        v.field("buyButton", buyButton);
        v.field("modeSelectionPanel", modeSelectionPanel);
        v.field("levelSelectionPanel", levelSelectionPanel);
        v.field("notEnoughCashPanel", notEnoughCashPanel);
        v.field("storePanel", storePanel);
        v.field("nextButton", nextButton);
        v.field("prevButton", prevButton);
        v.field("raceFillBar", raceFillBar);
        v.field("brakeFillBar", brakeFillBar);
        v.field("handlingFillBar", handlingFillBar);
        v.field("priceText", priceText);
        v.field("coinsText", coinsText);
        v.field("loadingPanel", loadingPanel);
        v.field("vehicles", vehicles);
        v.field("prices", prices);
        v.field("names", names);
        v.field("nameText", nameText);
        v.field("race", race);
        v.field("brake", brake);
        v.field("handling", handling);
        v.field("activePos", activePos);
        v.field("currentVehicle", currentVehicle);
        v.field("coins", coins);
        v.prop("vehiclesUnlocked", &VehicleSelection::ownership);
        v.op("Next", &VehicleSelection::Next);
        v.op("Previous", &VehicleSelection::Previous);
        v.op("BuyVehicle", &VehicleSelection::BuyVehicle);
        v.op("Continue", &VehicleSelection::Continue);
        v.op("OpenStore", &VehicleSelection::OpenStore);
        v.op("Back", &VehicleSelection::Back);
        v.op("CloseNotEnoughCashPanel", &VehicleSelection::CloseNotEnoughCashPanel);
    }

private:
    int count() const { return static_cast<int>(vehicles.size()); }
    bool Owned(int index) const;
    int Price(int index) const;
    void ShowModel(int index, bool shown);
    void ShowOwnership(bool buyWithPrefix);
};

}  // namespace seabed
