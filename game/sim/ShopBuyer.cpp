#include "game/sim/ShopBuyer.h"

#include <climits>
#include <cstdlib>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "game/hud/PriceTag.h"
#include "game/save/SaveManager.h"
#include "game/state/GameManager.h"
#include "game/upgrades/MapUpgradesManager.h"

namespace {

// The price a button shows, or -1 when it offers nothing a finger could press now.
long Offer(const MapUpgradeButton* button) {
    if (!button || !button->isActiveAndEnabled() || !button->upgradeButton) return -1;
    const engine::ui::Button& press = *button->upgradeButton;
    if (!press.interactable || !press.isActiveAndEnabled() || !button->upgradePriceText) return -1;
    char* end = nullptr;
    const long price = std::strtol(button->upgradePriceText->text.c_str(), &end, 10);
    if (!end || *end != '\0') return -1;
    // A row drawn short of cash (its shade shown) would only be refused.
    const bool shortOfCash = button->shade && button->shade->activeSelf();
    return shortOfCash || !price_tag::CanPay(static_cast<int32_t>(price)) ? -1 : price;
}

std::string Describe(const MapUpgradeButton& button, bool airship) {
    if (airship) return "airship " + (button.upgradeNameText ? button.upgradeNameText->text : std::string());
    std::string level = button.upgradeLevelText ? button.upgradeLevelText->text : std::string();
    return (button.GunType == UpgradeType::Speed ? "speed " : "bombs ") + level;
}

} // namespace

std::vector<std::string> BuyGreedily(engine::World& world, float frameTime) {
    std::vector<std::string> bought;
    MapUpgradesManager* shop = MapUpgradesManager::instnace.Get();
    if (!shop) return bought;
    shop->OpenUpgrades();
    // The cap ends the shopping even if a button goes on showing a price after its click.
    for (int guard = 0; guard < 100; ++guard) {
        MapUpgradeButton* buttons[] = {shop->BombUpgradeBtn.Get(), shop->SpeedUpgradeBtn.Get(),
                                       shop->AirShipBuyBtn.Get()};
        MapUpgradeButton* cheapest = nullptr;
        long best = LONG_MAX;
        for (MapUpgradeButton* b : buttons) {
            const long price = Offer(b);
            // A tie keeps the earlier button: with bombs at 300, speed at 200 and the airship at
            // 200, speed is bought.
            if (price >= 0 && price < best) best = price, cheapest = b;
        }
        if (!cheapest) break;
        // Read before the click, so the entry holds the text the button showed when it was chosen.
        const std::string what = Describe(*cheapest, cheapest == shop->AirShipBuyBtn.Get());
        cheapest->upgradeButton->Click();
        bought.push_back(what);
        world.RunFrame(frameTime); // the press's animation and sound start, as on screen
    }
    shop->CloseUpgrades();
    // The shop saves 0.2 s after a purchase; the run waits for it, then makes sure.
    for (int i = 0; i < 30; ++i) world.RunFrame(frameTime);
    if (SaveManager* save = SaveManager::instance.Get()) save->Save();
    return bought;
}
