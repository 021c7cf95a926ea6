/*
 * Fills a shop button from one row of a table and decides whether it can be pressed. SetInfo
 * serves the upgrade tables, where running past the end reads as "MAX"; SetBuyInfo serves the
 * airship list. Both compare the price with the cash at the moment of the call and nothing here
 * watches for changes, so the owner has to call again after cash or level moves. Each widget is
 * optional and skipped when not set.
 */
#include "game/upgrades/MapUpgradeButton.h"

#include <string>

#include "engine/core/Reflect.h"
#include "game/state/GameManager.h"

SKY_REGISTER_COMPONENT(MapUpgradeButton) {
    r.Field("GunType", &MapUpgradeButton::GunType);
    r.Field("airShipType", &MapUpgradeButton::airShipType);
    r.Field("buttonOn", &MapUpgradeButton::buttonOn);
    r.Field("buttonOff", &MapUpgradeButton::buttonOff);
    r.Field("upgradeNameText", &MapUpgradeButton::upgradeNameText);
    r.Field("upgradeLevelText", &MapUpgradeButton::upgradeLevelText);
    r.Field("upgradePriceText", &MapUpgradeButton::upgradePriceText);
    r.Field("upgradeButton", &MapUpgradeButton::upgradeButton);
    r.Field("currency", &MapUpgradeButton::currency);
    r.Field("icon", &MapUpgradeButton::icon);
    r.Field("_animation", &MapUpgradeButton::_animation);
    r.Field("price", &MapUpgradeButton::price);
}

namespace {
// Without a game manager the cash counts as 0, which leaves only a row priced 0 affordable.
float Cash() {
    return GameManager::instance ? GameManager::instance->Currency() : 0;
}
} // namespace

// The level is an index into the table, while the number shown is the row's own Level, so the two
// may differ. In a table of 5 rows, levels 0 to 4 offer a row and 5 shows "MAX".
void MapUpgradeButton::SetInfo(const std::vector<Upgrades>& upgrades, int32_t level) {
    if (level >= 0 && level < static_cast<int32_t>(upgrades.size())) {
        const Upgrades& row = upgrades[static_cast<size_t>(level)];
        if (upgradeLevelText) upgradeLevelText->SetText("LV " + std::to_string(row.Level));
        if (upgradePriceText) upgradePriceText->SetText(std::to_string(row.Price));
        // Cash equal to the price is enough: 100 buys a row priced 100, 99 does not.
        if (upgradeButton) upgradeButton->interactable = !(Cash() < static_cast<float>(row.Price));
        return;
    }
    if (upgradeLevelText) upgradeLevelText->SetText("MAX");
    if (upgradePriceText) upgradePriceText->SetText(" ");
    if (upgradeButton) upgradeButton->interactable = false;
    // With nothing left to pay, the cash icon would stand beside an empty price.
    if (currency) currency->gameObject().SetActive(false);
}

void MapUpgradeButton::SetBuyInfo(const std::vector<AirShipsToBuy>& upgrades, int32_t level) {
    // A saved index past the list (an edited file) offers nothing rather than reading past its end.
    if (level < 0 || level >= static_cast<int32_t>(upgrades.size())) {
        if (upgradeButton) upgradeButton->interactable = false;
        return;
    }
    const AirShipsToBuy& row = upgrades[static_cast<size_t>(level)];
    if (upgradeNameText) upgradeNameText->SetText(row.Name);
    if (upgradePriceText) upgradePriceText->SetText(std::to_string(row.Price));
    // A row without a picture leaves the icon already on the button.
    if (icon && row._Sprite) icon->sprite = row._Sprite;
    if (upgradeButton) upgradeButton->interactable = !(Cash() < static_cast<float>(row.Price));
}

void MapUpgradeButton::PlayBought() {
    if (_animation) _animation->Play();
}
