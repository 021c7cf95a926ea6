#include "game/towers/UpgradePopUp.h"

#include <string>

#include "engine/core/Reflect.h"
#include "engine/core/World.h"
#include "engine/platform/NumberText.h"
#include "game/deck/PlayerDeckPanel.h"
#include "game/hud/PriceTag.h"
#include "game/state/GameManager.h"
#include "game/towers/IncomeController.h"
#include "game/towers/IncomeTowerController.h"
#include "game/towers/UpgradeIconPopUp.h"

namespace {
// The shared tuning, or its defaults in a scene without it.
struct Tuning {
    // These repeat the defaults of IncomeController and have to change together with them.
    int32_t minIncomeSpeed = 8;
    float sliderIncrease = 0.25f;
    int32_t upgradeCostIncrease = 5;
    int32_t speedDecrease = 2;
};
Tuning TowerTuning() {
    Tuning t;
    // The values are assigned by position, so their order must match the members of Tuning.
    if (IncomeController* income = IncomeController::instance.Get())
        t = {income->minIncomeSpeed, income->sliderIncrease, income->upgradeCostIncrease,
             income->speedDecrease};
    return t;
}
} // namespace

void UpgradePopUp::Initilize(IncomeTowerController* _incomeTowerController,
                             UpgradeIconPopUp* _unlockMachineSmallIcon) {
    incomeTowerController = _incomeTowerController;
    unlockMachineSmallIcon = _unlockMachineSmallIcon;
    // RefrshData leaves the slider alone, so a half-paid level is restored here: 0.5 after two
    // steps of 0.25.
    if (_slider && incomeTowerController) _slider->value(incomeTowerController->SliderValue);
    RefrshData();
}

bool UpgradePopUp::Upgradable() const {
    IncomeTowerController* tower = incomeTowerController.Get();
    GameManager* game = GameManager::instance.Get();
    if (!tower || tower->canceled || (game && game->LevelOver())) return false;
    return tower->TowerSpeed >= static_cast<float>(TowerTuning().minIncomeSpeed);
}

bool UpgradePopUp::CanUpgrade() const {
    IncomeTowerController* tower = incomeTowerController.Get();
    return Upgradable() && tower && price_tag::CanPay(tower->UpgradeCost);
}

void UpgradePopUp::RefrshData() {
    IncomeTowerController* tower = incomeTowerController.Get();
    if (!tower) return;
    if (_CostText) _CostText->SetText(std::to_string(tower->UpgradeCost));
    if (_TimeText) _TimeText->SetText(engine::platform::GeneralText(tower->TowerSpeed) + "s");
    if (_MachineLevelText) _MachineLevelText->SetText("Level " + std::to_string(tower->machineLvl));
    if (_button) _button->interactable = Upgradable();
    price_tag::Show(_shade.Get(), _CostText.Get(), !Upgradable() || price_tag::CanPay(tower->UpgradeCost),
                    engine::Color::White());
}

void UpgradePopUp::ButtonAction() {
    IncomeTowerController* tower = incomeTowerController.Get();
    if (!tower || !Upgradable()) return;
    if (!price_tag::CanPay(tower->UpgradeCost)) {
        price_tag::Refuse(_button ? &_button->gameObject() : nullptr);
        return;
    }
    if (PlayerDeckPanel* deck = PlayerDeckPanel::instance.Get())
        deck->SpendCash(tower->UpgradeCost);
    else if (GameManager* gm = GameManager::instance.Get())
        gm->SpendCash(tower->UpgradeCost);
    const Tuning tuning = TowerTuning();
    if (tower->SliderValue + tuning.sliderIncrease < 1) {
        tower->SliderValue += tuning.sliderIncrease;
        tower->UpgradeCost += tuning.upgradeCostIncrease;
        if (_slider) _slider->value(tower->SliderValue);
        if (_animation) _animation->Play("UnlockPopUp2");
    } else {
        tower->SliderValue = 0;
        tower->machineLvl += 1;
        tower->TowerSpeed -= static_cast<float>(tuning.speedDecrease);
        if (_slider) _slider->value(0);
        if (_animation) _animation->Play();
        tower->NewSpeedAssigned();
    }
    RefrshData();
}

void UpgradePopUp::CancelButton() {
    if (unlockMachineSmallIcon) unlockMachineSmallIcon->gameObject().SetActive(true);
    engine::Destroy(&gameObject());
}

void UpgradePopUp::OnUpdate() {
    RefrshData();
}

SKY_REGISTER_COMPONENT(UpgradePopUp) {
    r.Field("_slider", &UpgradePopUp::_slider);
    r.Field("_button", &UpgradePopUp::_button);
    r.Field("_CostText", &UpgradePopUp::_CostText);
    r.Field("_TimeText", &UpgradePopUp::_TimeText);
    r.Field("_MachineLevelText", &UpgradePopUp::_MachineLevelText);
    r.Field("_animation", &UpgradePopUp::_animation);
    r.Field("incomeTowerController", &UpgradePopUp::incomeTowerController);
    r.Field("unlockMachineSmallIcon", &UpgradePopUp::unlockMachineSmallIcon);
    r.Field("_shade", &UpgradePopUp::_shade);
    r.Action("RefrshData", &UpgradePopUp::RefrshData);
    r.Action("ButtonAction", &UpgradePopUp::ButtonAction);
    r.Action("CancelButton", &UpgradePopUp::CancelButton);
}
