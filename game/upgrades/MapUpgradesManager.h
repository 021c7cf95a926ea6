#pragma once
// The airship shop of the map screen: a bomb upgrade, a speed upgrade and the next airship on sale,
// each a button that offers the next row of its table. Purchases are paid through the game manager,
// kept in the save record and put on the airship at once. The shop opens when asked (SHOP), and by
// itself at most once after a win, on the start panel, when the win made a row on offer affordable.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"
#include "game/upgrades/AirShipsToBuy.h"
#include "game/upgrades/MapUpgradeButton.h"
#include "game/upgrades/Upgrades.h"

class MapUpgradesManager : public engine::Component {
public:
    // --- Fields, in order -------------------------------------------------------------------------
    static engine::Ref<MapUpgradesManager> instnace;
    std::vector<Upgrades> BombUpgrades;
    std::vector<Upgrades> SpeedUpgrades;
    std::vector<AirShipsToBuy> airShipsToBuys;
    engine::Ref<MapUpgradeButton> BombUpgradeBtn;
    engine::Ref<MapUpgradeButton> SpeedUpgradeBtn;
    engine::Ref<MapUpgradeButton> AirShipBuyBtn;
    engine::Ref<engine::GameObject> UpgradesPanel; // the shop panel
    // The row that chooses which airship owned is flown: shown once there is more than one.
    engine::Ref<engine::ui::Button> FlyAirShipBtn;
    engine::Ref<engine::ui::Text> FlyAirShipText;

    // --- Actions ----------------------------------------------------------------------------------
    void CheckUpgrades(); // refreshes the three buttons and binds their presses
    void UpgradeBomb();
    void UpgradeSpeed();
    void BuyAirship();
    void OpenUpgrades();            // shows the shop, refreshed
    void CloseUpgrades();           // hides it
    void FlyNextAirship();          // flies the next airship owned (after the last, the first again)
    static int32_t OwnedAirShips(); // the last airship owned: every one up to it is

    // The bombs' damage factor of the saved bomb level: every row bought adds its fraction.
    static float BombPower();
    // A row on offer that the balance `before` did not cover and `now` does.
    bool NewlyAffordable(float before, float now) const;

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override { instnace = this; }
    void OnStart() override;

private:
    engine::Routine Opening();
    void ShowFlown();
};
