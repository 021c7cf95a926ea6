#pragma once
// One upgrade card of the deck, for one soldier type: shows the type's saved level and an upgrade
// price, and raises the saved level when the player upgrades it. The price is never worked out
// afresh from 400: every refresh adds 50 for each saved level again, so a card that is shown often
// asks more.

#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/state/Enums.h"

class Card_DW : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    SoldierType TurretType = SoldierType::Ak47;
    engine::Ref<engine::GameObject> Upgradable; // the card's upgrade view
    engine::Ref<engine::Animation> _animation;  // holds "PumpCard"
    int32_t level = 0;
    engine::Ref<engine::ui::Text> _text;      // "Lvl 2"
    engine::Ref<engine::ui::Text> _PriceText; // "600"
    engine::Ref<engine::GameObject> _button;  // opens the upgrade view
    int32_t updatePrice = 400;

    // --- Operations -------------------------------------------------------------------------------
    void Intlilze(); // refresh, show, and close the upgrade view
    void refreshData();
    void RefreshText();

    // --- Actions ----------------------------------------------------------------------------------
    void ShowUpgrade(); // opens this card's upgrade view and closes any other
    void TurnOff();
    void UpgradeType(); // charges the price shown and raises the saved level; refused when short
};
