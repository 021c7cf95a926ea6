#include "game/towers/IncomeController.h"

#include "engine/core/Reflect.h"
#include "game/towers/IncomeTowerController.h"

engine::Ref<IncomeController> IncomeController::instance;

void IncomeController::OnCreate() {
    // A component created later takes the place of an earlier one.
    instance = this;
}

SKY_REGISTER_COMPONENT(IncomeController) {
    r.Field("TowerControllers", &IncomeController::TowerControllers);
    r.Field("minIncomeSpeed", &IncomeController::minIncomeSpeed);
    r.Field("sliderIncrease", &IncomeController::sliderIncrease);
    r.Field("upgradeCostIncrease", &IncomeController::upgradeCostIncrease);
    r.Field("speedDecrease", &IncomeController::speedDecrease);
    r.Field("incomePerLevel", &IncomeController::incomePerLevel);
    r.Field("widgetsPanel", &IncomeController::widgetsPanel);
    r.Field("upgradeDock", &IncomeController::upgradeDock);
    r.Field("radialBar", &IncomeController::radialBar);
    r.Field("incomeText", &IncomeController::incomeText);
    r.Field("upgradeIcon", &IncomeController::upgradeIcon);
    r.Field("upgradePopUp", &IncomeController::upgradePopUp);
    r.Field("rankBadge", &IncomeController::rankBadge);
}
