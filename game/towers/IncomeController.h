#pragma once
// The tuning every income tower of the level shares: how fast a tower may get, what an upgrade step
// gives and costs, what a cycle pays, and the widgets a tower makes (its radial bar, the amount that
// floats up when it pays, its upgrade icon and pop-up, its rank badge).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

class IncomeTowerController;

class IncomeController : public engine::Component {
public:
    // --- Fields -----------------------------------------------------------------------------------
    static engine::Ref<IncomeController> instance;
    // The income towers of the level. The level layouts are spawned after the scene, so every tower
    // joins the list itself when it is made.
    std::vector<engine::Ref<IncomeTowerController>> TowerControllers;
    int32_t minIncomeSpeed = 8; // a tower whose cycle is shorter than this is fully upgraded
    float sliderIncrease = 0.25f;
    int32_t upgradeCostIncrease = 5;
    int32_t speedDecrease = 2;
    int32_t incomePerLevel = 10; // what a cycle pays, for each level of the tower
    // The towers' widgets go under this panel (one over the stick, so that their icons take taps);
    // without it, under the canvas's health panel.
    engine::Ref<engine::Transform> widgetsPanel;
    // Fixed places on the battle screen for the towers' upgrade icons, one per tower from the
    // leftmost tower on, clear of the steering thumb. A tower without a place of its own has its icon
    // over it.
    std::vector<engine::Ref<engine::Transform>> upgradeDock;
    engine::TemplateRef radialBar;
    engine::TemplateRef incomeText;
    engine::TemplateRef upgradeIcon;
    engine::TemplateRef upgradePopUp;
    engine::TemplateRef rankBadge;

    // What one cycle of a tower at `machineLvl` pays.
    int32_t CycleIncome(int32_t machineLvl) const { return incomePerLevel * machineLvl; }

    void OnCreate() override;
};
