#pragma once
// The airship shop of the map screen: a bomb upgrade, a speed upgrade and the next airship on sale,
// each a button that offers the next row of its table. Purchases are paid through the game manager,
// kept in the save record and put on the airship at once. The shop opens by itself when the map
// comes up with cash to spend, once the tutorial is done and before play starts.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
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

    // --- Actions ----------------------------------------------------------------------------------
    void CheckUpgrades(); // refreshes the three buttons and binds their presses
    void UpgradeBomb();
    void UpgradeSpeed();
    void BuyAirship();
    void OpenUpgrades();  // shows the shop, refreshed
    void CloseUpgrades(); // hides it

    // The bombs' damage factor of the saved bomb level: every row bought adds its fraction.
    static float BombPower();

    // --- Hooks ------------------------------------------------------------------------------------
    void OnCreate() override { instnace = this; }
    void OnStart() override;

private:
    engine::Routine Opening();
};
