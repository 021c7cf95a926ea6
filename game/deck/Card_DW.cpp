#include "game/deck/Card_DW.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Reflect.h"
#include "game/deck/PlayerDeckPanel.h"
#include "game/hud/PriceTag.h"
#include "game/save/SaveManager.h"
#include "game/state/VariablesExtensions.h"

using namespace engine;

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
} // namespace

void Card_DW::Intlilze() {
    refreshData();
    RefreshText();
    Show(Upgradable, false);
}

void Card_DW::refreshData() {
    if (SaveManager* save = SaveManager::instance.Get()) level = save->GetTurrentLevel(TurretType);
    // Levels stop at the highest, and the price stops short of the 32-bit limit.
    if (level > 0)
        updatePrice =
            static_cast<int32_t>(std::min<int64_t>(int64_t{updatePrice} + 50 * int64_t{level}, INT32_MAX));
}

void Card_DW::RefreshText() {
    if (_text) _text->SetText("Lvl " + std::to_string(level));
    if (_PriceText) _PriceText->SetText(std::to_string(updatePrice));
}

void Card_DW::ShowUpgrade() {
    PlayerDeckPanel* deck = PlayerDeckPanel::instance.Get();
    // A second press on the open card ends here, without another haptic pulse.
    if (deck && deck->CurrentCard_DW.Get() == this) return;
    if (deck && deck->CurrentCard_DW) deck->CurrentCard_DW->TurnOff();
    Show(Upgradable, true);
    VariablesExtensions::HapticFeedback(VariablesExtensions::HapticTypes::Selection);
    Show(_button, false);
    if (deck) deck->CurrentCard_DW = this;
}

void Card_DW::TurnOff() {
    Show(Upgradable, false);
    Show(_button, true);
}

// The price shown is the price charged; one the balance does not cover is refused.
void Card_DW::UpgradeType() {
    if (!price_tag::CanPay(updatePrice)) {
        price_tag::Refuse(Upgradable.Get() ? Upgradable.Get() : &gameObject());
        return;
    }
    if (PlayerDeckPanel* deck = PlayerDeckPanel::instance.Get()) deck->SpendCash(updatePrice);
    level += 1;
    VariablesExtensions::HapticFeedback(VariablesExtensions::HapticTypes::MediumImpact);
    if (SaveManager* save = SaveManager::instance.Get()) save->UpgradeTurrent(TurretType);
    refreshData();
    RefreshText();
    if (_animation) _animation->Play("PumpCard");
    Show(Upgradable, false);
    Show(_button, true);
    if (PlayerDeckPanel* deck = PlayerDeckPanel::instance.Get()) deck->CurrentCard_DW = nullptr;
}

SKY_REGISTER_COMPONENT(Card_DW) {
    r.Field("TurretType", &Card_DW::TurretType);
    r.Field("Upgradable", &Card_DW::Upgradable);
    r.Field("_animation", &Card_DW::_animation);
    r.Field("level", &Card_DW::level);
    r.Field("_text", &Card_DW::_text);
    r.Field("_PriceText", &Card_DW::_PriceText);
    r.Field("_button", &Card_DW::_button);
    r.Field("updatePrice", &Card_DW::updatePrice);
    r.Action("Intlilze", &Card_DW::Intlilze);
    r.Action("ShowUpgrade", &Card_DW::ShowUpgrade);
    r.Action("TurnOff", &Card_DW::TurnOff);
    r.Action("UpgradeType", &Card_DW::UpgradeType);
}
