#include "game/upgrades/MapUpgradeButton.h"

#include <string>

#include "engine/core/Reflect.h"
#include "game/hud/PriceTag.h"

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
    r.Field("shade", &MapUpgradeButton::shade);
    r.Field("priceColor", &MapUpgradeButton::priceColor);
}

// A row on offer can always be pressed: one the cash does not cover says so when it is.
void MapUpgradeButton::ShowPrice(int32_t rowPrice) {
    price = rowPrice;
    offering_ = true;
    if (upgradePriceText) upgradePriceText->SetText(std::to_string(rowPrice));
    if (upgradeButton) upgradeButton->interactable = true;
    price_tag::Show(shade.Get(), upgradePriceText.Get(), price_tag::CanPay(rowPrice), priceColor);
}

void MapUpgradeButton::SetInfo(const std::vector<Upgrades>& upgrades, int32_t level) {
    if (level >= 0 && level < static_cast<int32_t>(upgrades.size())) {
        const Upgrades& row = upgrades[static_cast<size_t>(level)];
        if (upgradeLevelText) upgradeLevelText->SetText("LV " + std::to_string(row.Level));
        ShowPrice(row.Price);
        return;
    }
    offering_ = false;
    price_tag::Show(shade.Get(), nullptr, true);
    if (upgradeLevelText) upgradeLevelText->SetText("MAX");
    if (upgradePriceText) upgradePriceText->SetText(" ");
    if (upgradeButton) upgradeButton->interactable = false;
    if (currency) currency->gameObject().SetActive(false);
}

void MapUpgradeButton::SetBuyInfo(const std::vector<AirShipsToBuy>& upgrades, int32_t level) {
    // A saved index past the list (an edited file) offers nothing rather than reading past its end.
    if (level < 0 || level >= static_cast<int32_t>(upgrades.size())) {
        offering_ = false;
        if (upgradeButton) upgradeButton->interactable = false;
        return;
    }
    const AirShipsToBuy& row = upgrades[static_cast<size_t>(level)];
    if (upgradeNameText) upgradeNameText->SetText(row.Name);
    if (icon && row._Sprite) icon->sprite = row._Sprite;
    ShowPrice(row.Price);
}

void MapUpgradeButton::PlayBought() {
    if (_animation) _animation->Play();
}
