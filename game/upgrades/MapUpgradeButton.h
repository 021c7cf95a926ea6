#pragma once
// One button of the airship shop: the row it offers (level and price, or "MAX"). A row the cash
// does not cover is drawn so (its shade over it, the price in red); pressed, it is refused.

#include <cstdint>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "game/state/Enums.h"
#include "game/upgrades/AirShipsToBuy.h"
#include "game/upgrades/Upgrades.h"

class MapUpgradeButton : public engine::Component {
public:
    // --- Fields, in order -------------------------------------------------------------------------
    UpgradeType GunType = UpgradeType::Bomb;
    AirShipType airShipType = AirShipType::Type1;
    engine::Color buttonOn = engine::Color::White();
    engine::Color buttonOff{0.6f, 0.6f, 0.6f, 1};
    engine::Ref<engine::ui::Text> upgradeNameText;
    engine::Ref<engine::ui::Text> upgradeLevelText;
    engine::Ref<engine::ui::Text> upgradePriceText;
    engine::Ref<engine::ui::Button> upgradeButton;
    engine::Ref<engine::ui::Image> currency; // the cash icon beside the price
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::Animation> _animation; // played after a purchase
    int32_t price = 0;                         // the price of the row on offer
    engine::Ref<engine::GameObject> shade;     // over the button while the cash is short
    engine::Color priceColor{1, 0.886f, 0.353f, 1};

    // --- Operations -------------------------------------------------------------------------------
    void SetInfo(const std::vector<Upgrades>& upgrades, int32_t level);
    void SetBuyInfo(const std::vector<AirShipsToBuy>& upgrades, int32_t level);
    void PlayBought();                        // the purchase animation
    bool Offers() const { return offering_; } // a row is on offer (not "MAX")

private:
    void ShowPrice(int32_t rowPrice);
    bool offering_ = false;
};
